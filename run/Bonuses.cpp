// Not built yet: the owner of this file replaces it.
#include "run/Bonuses.h"
#include "app/GameState.h"

bool touchesPlayer(const GameState&, int, int) { return false; }
void relocateItem(GameState&) {}
void rollItem(GameState&) {}
void itemStep(GameState&) {}
void hazardStep(GameState&) {}
