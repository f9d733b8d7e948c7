// Not built yet: the owner of this file replaces it.
#include "results/ResultScreens.h"
#include "app/GameState.h"

void resultStep(GameState&, const Uint8*) {}
