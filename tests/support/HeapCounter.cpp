#include "tests/support/HeapCounter.h"

#include <atomic>

namespace {

// Per thread, so that the mixer's audio thread does not count towards a pass.
thread_local std::size_t allocations = 0;

std::atomic<long long> liveBlocks{0}, liveBytes{0};

void addBlock(std::size_t bytes) {
    ++allocations;
    liveBlocks.fetch_add(1, std::memory_order_relaxed);
    liveBytes.fetch_add(static_cast<long long>(bytes), std::memory_order_relaxed);
}

void removeBlock(std::size_t bytes) {
    liveBlocks.fetch_sub(1, std::memory_order_relaxed);
    liveBytes.fetch_sub(static_cast<long long>(bytes), std::memory_order_relaxed);
}

}  // namespace

#if defined(__SANITIZE_ADDRESS__)

// The sanitizer's own interface (its header does not come with GCC).
extern "C" {
int __sanitizer_install_malloc_and_free_hooks(void (*onMalloc)(const volatile void*, std::size_t),
                                              void (*onFree)(const volatile void*));
std::size_t __sanitizer_get_allocated_size(const volatile void* block);
}

namespace {

void onMalloc(const volatile void*, std::size_t size) {
    addBlock(size);
}

// Called while the block is still alive, so its size can still be asked for.
void onFree(const volatile void* block) {
    removeBlock(__sanitizer_get_allocated_size(block));
}

// Before any other constructor of the program, so that no block made earlier
// is taken back uncounted.
__attribute__((constructor(101))) void installHooks() {
    __sanitizer_install_malloc_and_free_hooks(onMalloc, onFree);
}

}  // namespace

#else

#include <malloc.h>

#include <cerrno>

// glibc's allocator under its own names, so that the entry points below can
// hand every request on to it.
extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* block, std::size_t size);
void* __libc_memalign(std::size_t alignment, std::size_t size);
void __libc_free(void* block);
}

namespace {

void* counted(void* block) {
    if (block) addBlock(malloc_usable_size(block));
    return block;
}

void uncount(void* block) {
    if (block) removeBlock(malloc_usable_size(block));
}

}  // namespace

// The executable's definitions come first in symbol lookup, so these also
// see the requests made inside the libraries.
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

#endif

std::size_t heapAllocations() {
    return allocations;
}

long long heapBlocksInUse() {
    return liveBlocks.load(std::memory_order_relaxed);
}

long long heapInUse() {
    return liveBytes.load(std::memory_order_relaxed);
}
