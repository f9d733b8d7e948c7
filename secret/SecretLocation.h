#pragma once

#include <SDL/SDL.h>

#include <cstdint>
#include "core/PassInput.h"

struct GameState;

// One pass of the secret location: the fade, then the caption phase.
void secretPass(GameState& s, const PassInput& input);
