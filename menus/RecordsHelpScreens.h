/*
 * Declares records and help drawing that takes the whole GameState.
 */
#pragma once

struct GameState;

void drawRecords(GameState& s);
void drawHelp(GameState& s);
