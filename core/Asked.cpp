/*
 * Works out each ask as true while its key or an allowed pad control is held.
 */
#include "core/Asked.h"

Asked::Asked(const PassInput& passInput, Where passWhere, std::uint8_t padMayAct)
    : input(passInput), where(passWhere), pad(padMayAct) {
    up = key(SDLK_UP) || padActs(PadControl::up);
    down = key(SDLK_DOWN) || padActs(PadControl::down);
    left = key(SDLK_LEFT) || padActs(PadControl::left);
    right = key(SDLK_RIGHT) || padActs(PadControl::right);
    confirm = key(SDLK_RETURN) || padActs(PadControl::south) || padActs(PadControl::start);
    // The pad's Start sets both confirm and stop; losing the focus sets only stop.
    stop = input.focusLost || padActs(PadControl::start);
}
