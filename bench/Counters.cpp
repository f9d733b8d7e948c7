#include "bench/Counters.h"

#include <SDL/SDL_ttf.h>
#include <malloc.h>

// glibc's allocator under its own names, so that the counting entry points
// below can hand every request on to it. Memory obtained through any entry
// point is still released by the same allocator.
extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* block, std::size_t size);
void __libc_free(void* block);
}

namespace {
// Per thread, so that the mixer's audio thread does not count towards a pass.
thread_local std::size_t allocations = 0;
thread_local std::size_t texts = 0;
}  // namespace

// The executable's definitions come first in symbol lookup, so these also
// see the requests made inside SDL, SDL_ttf and SDL_mixer.
extern "C" void* malloc(std::size_t size) {
    ++allocations;
    return __libc_malloc(size);
}

extern "C" void* calloc(std::size_t count, std::size_t size) {
    ++allocations;
    return __libc_calloc(count, size);
}

extern "C" void* realloc(void* block, std::size_t size) {
    ++allocations;
    return __libc_realloc(block, size);
}

extern "C" void free(void* block) {
    __libc_free(block);
}

// The game's calls reach this through the linker's --wrap.
extern "C" SDL_Surface* __real_TTF_RenderUTF8_Solid(TTF_Font* font, const char* text, SDL_Color colour);
extern "C" SDL_Surface* __wrap_TTF_RenderUTF8_Solid(TTF_Font* font, const char* text, SDL_Color colour) {
    ++texts;
    return __real_TTF_RenderUTF8_Solid(font, text, colour);
}

std::size_t heapAllocations() {
    return allocations;
}

std::size_t textsRendered() {
    return texts;
}

std::size_t heapInUse() {
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;  // small blocks and the ones mapped on their own
}
