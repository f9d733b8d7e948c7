#pragma once

// What a pass costs besides time, counted on the calling thread: heap blocks
// asked for and the live heap (the tests' counter), and texts rendered with
// TTF_RenderUTF8_Solid.

#include <cstddef>

#include "tests/support/HeapCounter.h"

std::size_t textsRendered();
