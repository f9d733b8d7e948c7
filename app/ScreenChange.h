#pragma once

#include "core/Screens.h"

struct GameState;

// The one way from screen to screen: `screen` shows from now on, after its
// entry step. A run starts afresh, and makes the result screens and the
// secret location ready for it; the settings and the controls open on their
// first line; the other screens go on from where they stand.
void enterScreen(GameState& s, Screen screen);

// What a pass asked for: the screen it names, entered unless it shows already.
void changeScreen(GameState& s, Screen next);
