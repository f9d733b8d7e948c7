#pragma once

#include <functional>

#include "core/Asked.h"
#include "core/SavedFiles.h"
#include "core/Scenery.h"
#include "core/Screens.h"
#include "core/Stage.h"
#include "run/RunState.h"

// The run's entry step: puts everything a run uses into its starting state,
// drawing its random numbers in the order the game's rules give. The secret
// location, which a run can turn into, is made ready afresh at its place
// among them by `prepareSecretLocation`, which draws the first way its
// character bounces.
void startRun(Stage& stage, RunState& run, SceneryState& scenery, RunPhase& phase,
              const std::function<void()>& prepareSecretLocation);

// One frame of a run, in its fixed order. Returns the screen that shows from
// now on: the run, the main menu once it is left from the pause, or the
// secret location once the run turns into it.
Screen runFrame(Stage& stage, RunState& run, SceneryState& scenery, RunPhase& phase, const SavedState& saved,
                const Asked& asked);
