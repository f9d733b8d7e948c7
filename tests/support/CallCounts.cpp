/*
 * Counts fills, blits and random draws by standing in for three functions at link time: each
 * __wrap_ function adds one to a counter, then hands the call on unchanged to its __real_
 * namesake.
 */
#include "tests/support/CallCounts.h"

#include <SDL/SDL.h>

#include <atomic>

namespace {

// Nothing resets these, so a caller compares two readings.
std::atomic<std::size_t> pixelCount{0}, drawCount{0};

}  // namespace

extern "C" {
int __real_SDL_FillRect(SDL_Surface* dst, SDL_Rect* dstrect, Uint32 color);
int __real_SDL_UpperBlit(SDL_Surface* src, SDL_Rect* srcrect, SDL_Surface* dst, SDL_Rect* dstrect);
int __real_rand();

int __wrap_SDL_FillRect(SDL_Surface* dst, SDL_Rect* dstrect, Uint32 color) {
    ++pixelCount;
    return __real_SDL_FillRect(dst, dstrect, color);
}

int __wrap_SDL_UpperBlit(SDL_Surface* src, SDL_Rect* srcrect, SDL_Surface* dst, SDL_Rect* dstrect) {
    ++pixelCount;
    return __real_SDL_UpperBlit(src, srcrect, dst, dstrect);
}

int __wrap_rand() {
    ++drawCount;
    return __real_rand();
}
}

std::size_t pixelCalls() {
    return pixelCount;
}

std::size_t randomDraws() {
    return drawCount;
}
