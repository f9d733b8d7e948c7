#pragma once

struct GameState;

// The rules, the items and the three sizes, and "НАЗАД".
void drawHelp(GameState& s);
