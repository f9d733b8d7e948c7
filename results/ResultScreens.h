#pragma once

#include "core/Asked.h"
#include "core/KeyLatch.h"
#include "core/SavedFiles.h"
#include "core/Scenery.h"
#include "core/Screens.h"
#include "core/Stage.h"
#include "results/ResultState.h"

// The entry step of the result screens, taken as every run starts: the end
// tune has yet to play and the pad has not typed.
void prepareResults(ResultState& results);

// The last step of a run frame, once the time is up: the name entry of a new
// record, which puts the run into the table, or the run-over screen. Space
// in the name entry goes through the menus' Return latch. Returns the screen
// that shows from now on: the run, or the main menu once it is done.
Screen resultStep(Stage& stage, ResultState& results, RunPhase& phase, RunResult run, RecordTable& records,
                  SceneryState& scenery, KeyLatch& enterLatch, const Asked& asked);
