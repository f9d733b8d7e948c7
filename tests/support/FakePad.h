#pragma once

// A gamepad for machines that have none: the test binary is linked with
// --wrap on SDL's joystick calls, which answer from here once a pad is
// plugged in; unplugged, they go to SDL as ever.

#include <SDL/SDL.h>

namespace fakePad {

// A pad with `buttons` buttons, one hat and two axes, the first joystick.
void plug(int buttons = 11);
void unplug();

void button(int index, bool down);
void hat(Uint8 position);
void axis(int index, Sint16 value);

// Opened and not closed again.
bool open();

}  // namespace fakePad
