#pragma once

// The gamepad acts on a screen only once a pass there has seen the control
// released: a button held from the screen before (the jump that ended a run,
// the Start that opened the pause) never acts the moment the next one opens.
// The keyboard's keys go by their screens' own rules, as ever.

#include <cstdint>

#include "core/GameState.h"
#include "core/PassInput.h"

namespace padGate {

inline std::uint16_t screenOf(const GameState& s) {
    return static_cast<std::uint16_t>(static_cast<unsigned>(s.showing) << 8 | static_cast<unsigned>(s.phase));
}

inline std::uint8_t bit(PadControl control) {
    return static_cast<std::uint8_t>(1u << static_cast<unsigned>(control));
}

inline std::uint8_t held(const PassInput& input) {
    std::uint8_t bits = 0;
    for (std::size_t c = 0; c < padControlCount; ++c)
        if (input.pad(static_cast<PadControl>(c))) bits |= bit(static_cast<PadControl>(c));
    return bits;
}

}  // namespace padGate

// At the start of every pass: on a screen new since the pass before, the
// controls that were held when it opened must be released first; every
// control released now may act from now on.
inline void armPad(GameState& s, const PassInput& input) {
    if (padGate::screenOf(s) != s.padScreen) {
        s.padScreen = padGate::screenOf(s);
        s.padArmed = static_cast<std::uint8_t>(~s.padLastHeld);
    }
    s.padLastHeld = padGate::held(input);
    s.padArmed |= static_cast<std::uint8_t>(~s.padLastHeld);
}

// Whether the control is held and may act on the screen showing; after the
// screen changed within this pass, none may until the next.
inline bool padActs(const GameState& s, const PassInput& input, PadControl control) {
    return input.pad(control) && (s.padArmed & padGate::bit(control)) != 0 && padGate::screenOf(s) == s.padScreen;
}

// Return as the pad gives it outside a run's play: the south button or Start.
inline bool padReturn(const GameState& s, const PassInput& input) {
    return padActs(s, input, PadControl::south) || padActs(s, input, PadControl::start);
}
