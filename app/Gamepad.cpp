#include "app/Gamepad.h"

#include <cstdlib>
#include <cstring>

#include "core/Presentation.h"

namespace {

// How far the stick leans before it counts, of 32767.
constexpr int deadZone = 12000;

// The south face button is the first everywhere. Start is button 6 in the
// common layout of game controllers that sdl12-compat gives (A, B, X, Y,
// Back, Guide, Start, ..., the d-pad as buttons 11 to 14), and button 7 on
// the usual pads of the classic library (A, B, X, Y, LB, RB, Back, Start),
// whose d-pad is a hat.
constexpr int southButton = 0;
constexpr int controllerStart = 6, classicStart = 7;
constexpr int controllerDpad[4] = {11, 12, 13, 14};  // up, down, left, right

// On sdl12-compat with its game controllers on (the game asks for them
// unless the player said otherwise) every common pad has the same layout.
bool compatControllers() {
    const char* setting = std::getenv("SDL12COMPAT_USE_GAME_CONTROLLERS");
    return onSdl12Compat() && setting && std::strcmp(setting, "0") != 0;
}

bool button(SDL_Joystick* joystick, int index) {
    return index < SDL_JoystickNumButtons(joystick) && SDL_JoystickGetButton(joystick, index) != 0;
}

}  // namespace

Gamepad::Gamepad() {
    if (SDL_InitSubSystem(SDL_INIT_JOYSTICK) != 0 || SDL_NumJoysticks() < 1) return;
    joystick = SDL_JoystickOpen(0);
    if (!joystick) return;
    controllerLayout = compatControllers();
    SDL_JoystickEventState(SDL_ENABLE);
    SDL_EventState(SDL_JOYAXISMOTION, SDL_IGNORE);
    SDL_EventState(SDL_JOYBALLMOTION, SDL_IGNORE);
}

Gamepad::~Gamepad() {
    if (joystick) SDL_JoystickClose(joystick);
}

void Gamepad::read(PassInput& input) const {
    if (!joystick) return;
    SDL_JoystickUpdate();
    const Uint8 hat = SDL_JoystickNumHats(joystick) > 0 ? SDL_JoystickGetHat(joystick, 0) : SDL_HAT_CENTERED;
    const int x = SDL_JoystickNumAxes(joystick) > 1 ? SDL_JoystickGetAxis(joystick, 0) : 0;
    const int y = SDL_JoystickNumAxes(joystick) > 1 ? SDL_JoystickGetAxis(joystick, 1) : 0;
    const auto dpad = [&](int direction) { return controllerLayout && button(joystick, controllerDpad[direction]); };
    const auto set = [&](PadControl control, bool held) { input.held[PassInput::padIndex(control)] = held; };
    set(PadControl::up, (hat & SDL_HAT_UP) || y < -deadZone || dpad(0));
    set(PadControl::down, (hat & SDL_HAT_DOWN) || y > deadZone || dpad(1));
    set(PadControl::left, (hat & SDL_HAT_LEFT) || x < -deadZone || dpad(2));
    set(PadControl::right, (hat & SDL_HAT_RIGHT) || x > deadZone || dpad(3));
    set(PadControl::south, button(joystick, southButton));
    set(PadControl::start, button(joystick, controllerLayout ? controllerStart : classicStart));
}
