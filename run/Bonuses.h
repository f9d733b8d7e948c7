#pragma once

#include "core/Scenery.h"
#include "core/Stage.h"
#include "run/RunState.h"

// Whether a 16-pixel object at (x, y) touches the character's box.
bool touchesPlayer(const Character& character, int x, int y);

void relocateItem(RunState& run);
void rollItem(RunState& run);

// Draws the hazard's direction, then its height, and puts it at its starting
// side with a full countdown; the caller decides whether it moves.
void placeHazard(BonusState& bonus);

// The bonus item in a frame: lifetime, pickup, flower animation, drawing.
void itemStep(Stage& stage, RunState& run, SceneryState& scenery);

// The minus item in a frame: launch, movement, drawing, hit.
void hazardStep(Stage& stage, RunState& run);
