/*
 * Keeps one simulated joystick in a single file-wide state, which the fakePad functions write and
 * the SDL wrappers read. Wrappers that are handed a joystick compare it with the fake handle and
 * pass other pointers on to SDL, while those without one go by whether the pad is plugged in. Plug
 * the pad in before setting its controls, because plugging in starts from a blank state.
 */
#include "tests/support/FakePad.h"

#include <array>

namespace {

struct Pad {
    bool plugged = false, opened = false;
    int buttons = 0;
    std::array<Uint8, 32> pressed{};
    Uint8 hat = SDL_HAT_CENTERED;
    std::array<Sint16, 2> axes{};
};

Pad pad;

// What the game holds as its joystick; never looked into.
SDL_Joystick* const handle = reinterpret_cast<SDL_Joystick*>(&pad);

}  // namespace

namespace fakePad {

void plug(int buttons) {
    pad = Pad{};
    pad.plugged = true;
    pad.buttons = buttons;
}

// A handle still held after this keeps matching, so its reads answer from the blank pad (no
// buttons, hat centred, axes at 0) and the fake pointer never reaches SDL.
void unplug() {
    pad = Pad{};
}

void button(int index, bool down) {
    // The index must be 0 to 31, whatever number of buttons was plugged in; at() throws
    // std::out_of_range otherwise.
    pad.pressed.at(index) = down;
}

void hat(Uint8 position) {
    pad.hat = position;
}

void axis(int index, Sint16 value) {
    pad.axes.at(index) = value;
}

bool open() {
    return pad.opened;
}

}  // namespace fakePad

extern "C" {
int __real_SDL_NumJoysticks();
SDL_Joystick* __real_SDL_JoystickOpen(int index);
void __real_SDL_JoystickClose(SDL_Joystick* joystick);
void __real_SDL_JoystickUpdate();
int __real_SDL_JoystickNumButtons(SDL_Joystick* joystick);
int __real_SDL_JoystickNumHats(SDL_Joystick* joystick);
int __real_SDL_JoystickNumAxes(SDL_Joystick* joystick);
Uint8 __real_SDL_JoystickGetButton(SDL_Joystick* joystick, int index);
Uint8 __real_SDL_JoystickGetHat(SDL_Joystick* joystick, int index);
Sint16 __real_SDL_JoystickGetAxis(SDL_Joystick* joystick, int index);

int __wrap_SDL_NumJoysticks() {
    return pad.plugged ? 1 : __real_SDL_NumJoysticks();
}

SDL_Joystick* __wrap_SDL_JoystickOpen(int index) {
    if (!pad.plugged) return __real_SDL_JoystickOpen(index);
    // Just index 0 opens, in line with the count of one joystick given above.
    pad.opened = index == 0;
    return index == 0 ? handle : nullptr;
}

void __wrap_SDL_JoystickClose(SDL_Joystick* joystick) {
    if (joystick == handle)
        pad.opened = false;
    else
        __real_SDL_JoystickClose(joystick);
}

void __wrap_SDL_JoystickUpdate() {
    if (!pad.plugged) __real_SDL_JoystickUpdate();
}

int __wrap_SDL_JoystickNumButtons(SDL_Joystick* joystick) {
    return joystick == handle ? pad.buttons : __real_SDL_JoystickNumButtons(joystick);
}

int __wrap_SDL_JoystickNumHats(SDL_Joystick* joystick) {
    return joystick == handle ? 1 : __real_SDL_JoystickNumHats(joystick);
}

int __wrap_SDL_JoystickNumAxes(SDL_Joystick* joystick) {
    return joystick == handle ? 2 : __real_SDL_JoystickNumAxes(joystick);
}

Uint8 __wrap_SDL_JoystickGetButton(SDL_Joystick* joystick, int index) {
    if (joystick != handle) return __real_SDL_JoystickGetButton(joystick, index);
    // The plugged number of buttons is the limit: after plug(11), index 11 reads 0 even if
    // button(11, true) was set.
    return index >= 0 && index < pad.buttons ? pad.pressed.at(index) : 0;
}

Uint8 __wrap_SDL_JoystickGetHat(SDL_Joystick* joystick, int index) {
    return joystick == handle ? (index == 0 ? pad.hat : 0) : __real_SDL_JoystickGetHat(joystick, index);
}

Sint16 __wrap_SDL_JoystickGetAxis(SDL_Joystick* joystick, int index) {
    if (joystick != handle) return __real_SDL_JoystickGetAxis(joystick, index);
    return index >= 0 && index < 2 ? pad.axes.at(index) : 0;
}
}
