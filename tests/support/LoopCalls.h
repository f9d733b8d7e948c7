#pragma once

// What the main loop has asked of SDL: every flip of the screen and every
// wait for an event. The test binary is linked with --wrap on both calls;
// the counts may be read from another thread while the loop runs.

#include <cstddef>

// Flips so far: one at the end of every pass of the real loop.
std::size_t flips();

// Waits for an event begun so far, and whether the loop is inside one now.
std::size_t eventWaits();
bool waitingForEvent();
