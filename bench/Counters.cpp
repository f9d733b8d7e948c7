#include "bench/Counters.h"

#include <SDL/SDL_ttf.h>
#include <malloc.h>

#include <atomic>
#include <cerrno>

// glibc's allocator under its own names, so that the counting entry points
// below can hand every request on to it.
extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* block, std::size_t size);
void* __libc_memalign(std::size_t alignment, std::size_t size);
void __libc_free(void* block);
}

namespace {

// Per thread, so that the mixer's audio thread does not count towards a pass.
thread_local std::size_t allocations = 0;
thread_local std::size_t texts = 0;

// Bytes held by live blocks, all threads together. The allocator's own
// figures count the freed blocks it keeps at hand for reuse as in use, which
// would blur a growth of a few bytes.
std::atomic<long long> liveBytes{0};

void* counted(void* block) {
    ++allocations;
    if (block) liveBytes.fetch_add(static_cast<long long>(malloc_usable_size(block)), std::memory_order_relaxed);
    return block;
}

void uncount(void* block) {
    if (block) liveBytes.fetch_sub(static_cast<long long>(malloc_usable_size(block)), std::memory_order_relaxed);
}

}  // namespace

// The executable's definitions come first in symbol lookup, so these also
// see the requests made inside SDL, SDL_ttf and SDL_mixer.
extern "C" void* malloc(std::size_t size) {
    return counted(__libc_malloc(size));
}

extern "C" void* calloc(std::size_t count, std::size_t size) {
    return counted(__libc_calloc(count, size));
}

extern "C" void* realloc(void* block, std::size_t size) {
    uncount(block);
    void* moved = __libc_realloc(block, size);
    if (!moved && size != 0) {
        counted(block);  // it failed and kept the old block
        return nullptr;
    }
    return counted(moved);
}

extern "C" void* memalign(std::size_t alignment, std::size_t size) {
    return counted(__libc_memalign(alignment, size));
}

extern "C" void* aligned_alloc(std::size_t alignment, std::size_t size) {
    return counted(__libc_memalign(alignment, size));
}

extern "C" int posix_memalign(void** result, std::size_t alignment, std::size_t size) {
    void* block = counted(__libc_memalign(alignment, size));
    if (!block) return ENOMEM;
    *result = block;
    return 0;
}

extern "C" void free(void* block) {
    uncount(block);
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

long long heapInUse() {
    return liveBytes.load(std::memory_order_relaxed);
}
