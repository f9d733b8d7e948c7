#include "web/PagePad.h"

#include <emscripten.h>

namespace {

// The pad's controls as bits, in the order of the game's pad controls.
constexpr int up = 1, down = 2, left = 4, right = 8, south = 16, start = 32;
constexpr int dpad = up | down | left | right;
// Start answers as button 6 and as button 7: the game looks for it at 6 in
// the common layout of game controllers that sdl12-compat gives and at 7 on
// the classic library's usual pads, and the browser's SDL is neither; in the
// page the game looks at 6.
constexpr int southButton = 0, controllerStart = 6, classicStart = 7;

// The bodies of these are JavaScript, laid out by hand.
// clang-format off

// The touch controls (web/touch.js) as bits. Taking them also hands over the
// presses begun and ended since the last take, so that a tap shorter than a
// pass is held for one pass; a look leaves them for the take.
EM_JS(int, touchControls, (int take), {
    const pad = globalThis.touchPad;
    return pad ? (take ? pad.take() : pad.look()) : 0;
});

// The browser's first gamepad, in the layout browsers give every common pad:
// buttons 0 south and 9 Start, 12 to 15 the d-pad; its left stick into
// `axes`, as SDL's numbers.
EM_JS(int, browserGamepad, (Sint16* axes), {
    const pads = navigator.getGamepads ? [...navigator.getGamepads()] : [];
    const pad = pads.find(pad => pad && pad.connected);
    const axis = i => pad && pad.axes.length > i ? Math.round(Math.max(-1, Math.min(1, pad.axes[i])) * 32767) : 0;
    HEAP16[axes >> 1] = axis(0);
    HEAP16[(axes >> 1) + 1] = axis(1);
    if (!pad) return 0;
    const held = i => pad.buttons.length > i && pad.buttons[i].pressed ? 1 : 0;
    return held(12) | held(13) << 1 | held(14) << 2 | held(15) << 3 | held(0) << 4 | held(9) << 5;
});

// clang-format on

Uint8 hatOf(int controls) {
    return Uint8((controls & up ? SDL_HAT_UP : 0) | (controls & down ? SDL_HAT_DOWN : 0) |
                 (controls & left ? SDL_HAT_LEFT : 0) | (controls & right ? SDL_HAT_RIGHT : 0));
}

}  // namespace

// The one pad, as the pass read it.
struct _SDL_Joystick {
    int controls = 0;
    Sint16 axes[2] = {};
};

namespace {
_SDL_Joystick pagePad;
bool padOpen = false;
int padHeard = 0;  // the buttons and d-pad as the last event told them
}  // namespace

extern "C" int SDL_NumJoysticks() {
    return 1;
}

extern "C" SDL_Joystick* SDL_JoystickOpen(int index) {
    if (index != 0) return nullptr;
    padOpen = true;
    padHeard = 0;
    return &pagePad;
}

extern "C" void SDL_JoystickClose(SDL_Joystick*) {
    padOpen = false;
}

extern "C" int SDL_JoystickNumButtons(SDL_Joystick*) {
    return classicStart + 1;
}

extern "C" int SDL_JoystickNumHats(SDL_Joystick*) {
    return 1;
}

extern "C" int SDL_JoystickNumAxes(SDL_Joystick*) {
    return 2;
}

extern "C" void SDL_JoystickUpdate() {
    pagePad.controls = touchControls(1) | browserGamepad(pagePad.axes);
}

extern "C" Uint8 SDL_JoystickGetButton(SDL_Joystick* pad, int button) {
    if (button == southButton) return (pad->controls & south) != 0;
    if (button == controllerStart || button == classicStart) return (pad->controls & start) != 0;
    return 0;
}

extern "C" Uint8 SDL_JoystickGetHat(SDL_Joystick* pad, int) {
    return hatOf(pad->controls);
}

extern "C" Sint16 SDL_JoystickGetAxis(SDL_Joystick* pad, int axis) {
    return axis == 0 || axis == 1 ? pad->axes[axis] : 0;
}

bool takePadEvent(SDL_Event& event) {
    if (!padOpen) return false;
    Sint16 axes[2];
    const int controls = touchControls(0) | browserGamepad(axes);
    const int changed = controls ^ padHeard;
    if (!changed) return false;
    event = SDL_Event{};
    if (changed & dpad) {
        padHeard = (padHeard & ~dpad) | (controls & dpad);
        event.jhat.type = SDL_JOYHATMOTION;
        event.jhat.value = hatOf(controls);
        return true;
    }
    const int control = changed & south ? south : start;
    padHeard ^= control;
    const bool pressed = controls & control;
    event.jbutton.type = pressed ? SDL_JOYBUTTONDOWN : SDL_JOYBUTTONUP;
    event.jbutton.button = control == south ? southButton : classicStart;
    event.jbutton.state = pressed ? SDL_PRESSED : SDL_RELEASED;
    return true;
}
