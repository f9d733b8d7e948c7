#pragma once

// One pass's input from every device, read once per pass by the program on
// top and handed to the screen that owns the pass: the keys held, by the
// game's key numbers (those of SDL 1.2's keyboard, which the key bindings
// file holds), the gamepad's controls held, and what the pass's event said.
// The screens read this value and nothing else; a replay holds it pass by
// pass.

#include <SDL/SDL_keysym.h>

#include <array>
#include <cstddef>
#include <cstdint>

// What the gamepad gives the game: its d-pad, hat or left stick in four
// directions, the south face button and Start.
enum class PadControl : std::uint8_t { up, down, left, right, south, start };
constexpr std::size_t padControlCount = 6;

// The keyboard's keys by key number, then the pad's controls; nonzero is held.
constexpr std::size_t inputCount = SDLK_LAST + padControlCount;
using HeldInput = std::array<std::uint8_t, inputCount>;

struct PassInput {
    HeldInput held{};
    bool quit = false;       // the window was closed, or the program told to end
    bool focusLost = false;  // the window lost the keyboard focus or was minimised

    // A key number read from a saved file may lie outside the keyboard; such
    // a key is never down.
    bool key(unsigned code) const { return code < SDLK_LAST && held[code] != 0; }
    bool pad(PadControl control) const { return held[padIndex(control)] != 0; }

    static constexpr std::size_t padIndex(PadControl control) { return SDLK_LAST + static_cast<std::size_t>(control); }
};
