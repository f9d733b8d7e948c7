#include "bench/Counters.h"

#include <SDL/SDL_ttf.h>

namespace {

thread_local std::size_t texts = 0;

}  // namespace

// The game's calls reach this through the linker's --wrap.
extern "C" SDL_Surface* __real_TTF_RenderUTF8_Solid(TTF_Font* font, const char* text, SDL_Color colour);
extern "C" SDL_Surface* __wrap_TTF_RenderUTF8_Solid(TTF_Font* font, const char* text, SDL_Color colour) {
    ++texts;
    return __real_TTF_RenderUTF8_Solid(font, text, colour);
}

std::size_t textsRendered() {
    return texts;
}
