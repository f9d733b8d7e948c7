#pragma once

#include "core/Scenery.h"
#include "core/Stage.h"
#include "results/ResultState.h"

// Space in the name entry: the typed name, if it is "DUSKY", "CHIME" or
// "TUNES", takes effect.
void applyTypedCode(Stage& stage, const ResultState& results, SceneryState& scenery);
