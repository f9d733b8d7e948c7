// Not built yet: the owner of this file replaces it.
#include "run/Clock.h"
#include "app/GameState.h"

void drawHud(GameState&) {}
void clockStep(GameState&) {}
void timeOverStep(GameState&) {}
void updateScoreText(GameState&) {}
