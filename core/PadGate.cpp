/*
 * Packs the held pad controls into bits and masks them with those released since the screen or
 * phase changed.
 */
#include "core/PadGate.h"

std::uint8_t padHeld(const PassInput& input) {
    std::uint8_t bits = 0;
    for (std::size_t c = 0; c < padControlCount; ++c)
        if (input.pad(static_cast<PadControl>(c))) bits |= padBit(static_cast<PadControl>(c));
    return bits;
}

std::uint8_t armPad(PadGate& gate, Where where, const PassInput& input) {
    if (where != gate.armedOn) {
        gate.armedOn = where;
        // lastHeld is still the previous pass's here, so a control pressed just now may act at
        // once.
        gate.armed = static_cast<std::uint8_t>(~gate.lastHeld);
    }
    gate.lastHeld = padHeld(input);
    gate.armed |= static_cast<std::uint8_t>(~gate.lastHeld);
    return gate.lastHeld & gate.armed;
}
