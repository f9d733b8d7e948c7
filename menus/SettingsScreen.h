#pragma once

#include <SDL/SDL.h>
#include "core/PassInput.h"

struct GameState;

// Up (-1) or Down (+1) over the three lines and "НАЗАД"; false at either end.
bool settingsUpDown(GameState& s, int step);

// Left and Right (and A and D) on the volumes.
void settingsLeftRight(GameState& s, const PassInput& input);
void settingsReturn(GameState& s);
void drawSettings(GameState& s);
