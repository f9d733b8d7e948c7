#pragma once

#include <cstdint>

struct GameState;

// The head-up display: "ОЧКИ", "ВРЕМЯ", the score text.
void drawHud(GameState& s);

// The time left as the clock shows it: the seconds, a point and the tenth.
void timeText(const GameState& s, char (&text)[8]);

// Counts the frame and draws the time text, while the run is not over.
void clockStep(GameState& s);

// Once both counts are 0: stops the run, draws "0.0", decides the record.
void timeOverStep(GameState& s);

// Renders the score anew and draws it at once.
void updateScoreText(GameState& s);
