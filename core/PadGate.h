#pragma once

// The gamepad acts on a screen only once a pass there has seen the control
// released: a button held from the screen before (the jump that ended a run,
// the Start that opened the pause) never acts the moment the next one opens.
// The keyboard's keys go by their screens' own rules, as ever.

#include <cstdint>

#include "core/PassInput.h"
#include "core/Screens.h"

// The controls as bits, PadControl's order.
inline std::uint8_t padBit(PadControl control) {
    return static_cast<std::uint8_t>(1u << static_cast<unsigned>(control));
}

// The controls the pass's input holds, as bits.
std::uint8_t padHeld(const PassInput& input);

struct PadGate {
    Where armedOn{static_cast<Screen>(0xFF), static_cast<RunPhase>(0xFF)};  // none yet
    std::uint8_t armed = 0;                                                 // the controls that may act there
    std::uint8_t lastHeld = 0;                                              // those held in the pass before
};

// At the start of every pass: on a screen (or in a run's phase) new since the
// pass before, the controls that were held when it opened must be released
// first; every control released now may act from now on. Returns the
// controls held that may act in this pass.
std::uint8_t armPad(PadGate& gate, Where where, const PassInput& input);
