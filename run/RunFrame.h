#pragma once

#include <SDL/SDL.h>
#include "core/PassInput.h"

struct GameState;

// Puts everything a run uses into its starting state and shows the run.
void startRun(GameState& s);

// One frame of a run, in its fixed order.
void runFrame(GameState& s, const PassInput& input);
