#pragma once

// Calls the game makes that leave no trace in its state: the fills and blits
// that touch the screen's pixels, and the random numbers it draws. The test
// binary is linked with --wrap on SDL_FillRect, SDL_UpperBlit (what
// SDL_BlitSurface stands for) and rand, so the game's own calls pass through
// here; the text renders are counted by textsRendered().

#include <cstddef>

// Fills and blits so far.
std::size_t pixelCalls();

// Numbers drawn from rand so far.
std::size_t randomDraws();
