#pragma once

// What the player asks of the screen showing in one pass, worked out once
// from the keyboard and the gamepad after the pad's gate: the arrows and
// Return, or the pad's directions and its south button or Start, are one and
// the same ask. The screens read this; the keys they give meanings of their
// own (the bound keys, the typed name, the key captured for a binding) they
// read from the pass's input as the keyboard gave it, which is also what a
// replay records.

#include <SDL/SDL_keysym.h>

#include <cstdint>

#include "core/PadGate.h"
#include "core/PassInput.h"
#include "core/Screens.h"

struct Asked {
    const PassInput& input;                                      // as the devices gave it
    Where where;                                                 // the screen and the run's phase the pass began on
    std::uint8_t pad = 0;                                        // the pad's controls held that may act there
    bool up = false, down = false, left = false, right = false;  // an arrow key, or the pad's direction
    bool confirm = false;                                        // Return, or the pad's south button or Start
    bool stop = false;  // the run asked to stop: the pad's Start, or the player left the window

    Asked(const PassInput& passInput, Where passWhere, std::uint8_t padMayAct);

    bool key(unsigned code) const { return input.key(code); }
    bool padActs(PadControl control) const { return (pad & padBit(control)) != 0; }

    // The asks as they stand once the screen or the run's phase has changed
    // within the pass: the pad acts only where the pass began, as its gate
    // wants a pass on the new screen to see the control released first.
    Asked on(Where now) const { return now == where ? *this : Asked(input, now, 0); }
};
