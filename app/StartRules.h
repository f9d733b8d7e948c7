#pragma once

#include "core/StartOptions.h"

struct GameState;

// The part of start-up the passes' rules depend on, after the random numbers
// are seeded: the clouds' speeds, the paths, the saved files (or a replay's
// recorded texts of them) and the full screen asked for.
void startRules(GameState& s, const StartOptions& options);
