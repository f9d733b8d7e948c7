// Not built yet: the owner of this file replaces it.
#include "run/RunFrame.h"
#include "app/GameState.h"

void startRun(GameState& s) { s.runActive = true; }
void runFrame(GameState&, const Uint8*) {}
