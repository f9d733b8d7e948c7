#pragma once

#include "core/Asked.h"
#include "core/SavedFiles.h"
#include "core/Stage.h"
#include "run/RunState.h"

// Gives the character size n (1, 2 or 3): its part of the picture and the
// movement constants that go with it.
void applyTier(RunState& run, int n);

// Input and movement: the four actions, momentum, jump, fall, jump sound.
void movePlayer(Stage& stage, RunState& run, const KeyBindings& bindings, const Asked& asked);

// After the movement, also once the run is over: window bounds, ground contact, ducking.
void boundsAndGround(RunState& run);
