#pragma once

#include <SDL/SDL.h>

struct GameState;

// Left and Right (and A and D) on the volumes.
void settingsLeftRight(GameState& s, const Uint8* keys);
void settingsReturn(GameState& s);
void drawSettings(GameState& s);
