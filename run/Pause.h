#pragma once

#include "core/Asked.h"
#include "core/Screens.h"
#include "core/Stage.h"
#include "run/RunState.h"

// The black pause screen, drawn while paused.
void drawPauseOverlay(const Stage& stage);

// Escape, the selection and Return of the pause. Returns the screen that
// shows from now on: the run, or the main menu once the run is left.
Screen pauseInput(Stage& stage, PauseState& pause, RunPhase& phase, const Asked& asked);
