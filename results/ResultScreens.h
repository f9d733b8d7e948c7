#pragma once

#include <SDL/SDL.h>

#include <cstdint>

#include "core/KeyLatch.h"
#include "core/PassInput.h"

struct GameState;

// The last step of a run frame: the name entry or the run-over screen once the time is up.
void resultStep(GameState& s, const PassInput& input);
