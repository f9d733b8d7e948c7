#pragma once

#include <SDL/SDL.h>
#include "core/PassInput.h"

struct GameState;

// One menu pass: Up, Down, the settings' Left and Right, the key capture,
// Return, then the background and the screen showing.
void menuPass(GameState& s, const PassInput& input);

// The blue fill, the logo and the credit line, common to every menu screen.
void drawMenuBackground(GameState& s);
