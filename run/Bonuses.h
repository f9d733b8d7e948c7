#pragma once

#include <cstdint>

struct GameState;

// Whether a 16-pixel object at (x, y) touches the player's box.
bool touchesPlayer(const GameState& s, int x, int y);

void relocateItem(GameState& s);
void rollItem(GameState& s);

// Draws the hazard's direction, then its height, and puts it at its starting
// side with a full countdown; the caller decides whether it moves.
void placeHazard(GameState& s);

// The bonus item in a frame: lifetime, pickup, flower animation, drawing.
void itemStep(GameState& s);

// The minus item in a frame: launch, movement, drawing, hit.
void hazardStep(GameState& s);
