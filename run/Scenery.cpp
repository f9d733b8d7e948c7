// Not built yet: the owner of this file replaces it.
#include "run/Scenery.h"
#include "app/GameState.h"

void drawCloudSpeeds(GameState&) {}
void layoutWorld(GameState&) {}
void fillSky(GameState&) {}
void setSkyForMode(GameState&) {}
void drawGrassAndHills(GameState&) {}
void drawGround(GameState&) {}
void resetClouds(GameState&) {}
void driftClouds(GameState&) {}
void scatterClouds(GameState&) {}
void stepPlayerAnimation(GameState&) {}
void stepFlowerAnimation(GameState&) {}
