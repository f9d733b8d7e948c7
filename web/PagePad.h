#pragma once

// The page's gamepad: the on-screen touch controls and the browser's first
// gamepad together, reported through SDL's joystick calls as one pad laid out
// as the classic library's usual pads (button 0 the south button, button 7
// Start, the d-pad a hat, the left stick two axes). The game reads it as it
// reads a desktop pad, so what touch plays is recorded, gated and replayed as
// a pad's input.

#include <SDL/SDL.h>

// When the pad's buttons or d-pad changed since the game last heard, one
// joystick event that says so, as a desktop pad's would wake a waiting menu.
// Nothing before the game opened the pad.
bool takePadEvent(SDL_Event& event);
