#pragma once

#include <SDL/SDL.h>

#include <cstdint>
#include "core/PassInput.h"

struct GameState;

// Input and movement: the four actions, momentum, jump, fall, jump sound.
void movePlayer(GameState& s, const PassInput& input);

// After the movement, also once the run is over: window bounds, ground contact, ducking.
void boundsAndGround(GameState& s);
