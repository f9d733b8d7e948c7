#pragma once

// The heap, counted block by block in the tests and the benchmark alike. In
// the plain build the program hands every request on to glibc's allocator
// itself; under AddressSanitizer, which owns malloc and free there, the
// sanitizer reports every block it hands out and takes back. Either way the
// requests made inside SDL, SDL_ttf and SDL_mixer count as well.

#include <cstddef>

// Heap blocks asked for on the calling thread (malloc, calloc, realloc and
// the aligned forms, which operator new goes through as well).
std::size_t heapAllocations();

// Heap blocks alive right now, all threads together.
long long heapBlocksInUse();

// Bytes held by the heap blocks that are alive right now, all threads
// together. Freed blocks that an allocator keeps at hand for reuse do not
// count, so the figure is the same whenever the same blocks are alive.
long long heapInUse();
