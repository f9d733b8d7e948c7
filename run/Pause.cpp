// Not built yet: the owner of this file replaces it.
#include "run/Pause.h"
#include "app/GameState.h"

void drawPauseOverlay(GameState&) {}
void pauseInput(GameState&, const Uint8*) {}
