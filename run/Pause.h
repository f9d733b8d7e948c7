#pragma once

#include <SDL/SDL.h>

#include <cstdint>
#include "core/PassInput.h"

struct GameState;

// The black pause screen, drawn while paused.
void drawPauseOverlay(GameState& s);

// Escape, the selection and Return of the pause.
void pauseInput(GameState& s, const PassInput& input);
