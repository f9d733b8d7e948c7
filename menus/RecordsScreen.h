#pragma once

struct GameState;

// The five records rows, best first, and "НАЗАД".
void drawRecords(GameState& s);

// "НАЗАД" with the selector beside it, as the records and the help end.
void drawBackSelected(GameState& s);
