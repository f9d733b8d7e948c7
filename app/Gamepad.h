#pragma once

// The first joystick present at start-up, read once a pass into the pass's
// input: its d-pad, hat and left stick as four directions, its south face
// button and its Start. Without one, nothing is read and nothing changes.

#include <SDL/SDL.h>

#include "core/PassInput.h"

class Gamepad {
public:
    // Opens the first joystick, if there is one; SDL's video has started.
    // Its buttons and hat wake a waiting menu as keys do; its stick is read
    // each pass instead, so a flood of stick motion never queues up.
    Gamepad();
    ~Gamepad();
    Gamepad(const Gamepad&) = delete;
    Gamepad& operator=(const Gamepad&) = delete;

    bool present() const { return joystick != nullptr; }

    // The pad's controls as they are now, into `input`.
    void read(PassInput& input) const;

private:
    SDL_Joystick* joystick = nullptr;
    bool controllerLayout = false;  // sdl12-compat's common layout of game controllers
};
