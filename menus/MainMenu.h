#pragma once

struct GameState;

// Up (-1) or Down (+1) over the six items; false at either end.
bool mainMenuUpDown(GameState& s, int step);

// Return on the item under the selector.
void mainMenuReturn(GameState& s);

void drawMainMenu(GameState& s);
