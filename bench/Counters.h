#pragma once

// What a pass costs besides time, counted on the calling thread: heap blocks
// asked for (malloc, calloc, realloc, which operator new goes through as
// well) and texts rendered with TTF_RenderUTF8_Solid.

#include <cstddef>

std::size_t heapAllocations();
std::size_t textsRendered();

// Bytes held by the heap blocks that are alive right now, all threads together.
long long heapInUse();
