// Not built yet: the owner of this file replaces it.
#include "run/PlayerMovement.h"
#include "app/GameState.h"

const PlayerTier playerTiers[3] = {};
void applyTier(GameState&, int) {}
void drawPlayer(GameState&) {}
void movePlayer(GameState&, const Uint8*) {}
void boundsAndGround(GameState&) {}
