#pragma once

#include <cstdint>

struct GameState;

struct ClockState {
    std::uint8_t secondsLeft = 90;
    std::uint8_t framesLeftInSecond = 1;
};

// Run frame step 4: "ОЧКИ", "ВРЕМЯ", the score text.
void drawHud(GameState& s);

// The time left as the clock shows it: the seconds, a point and the tenth.
void timeText(const GameState& s, char (&text)[8]);

// Run frame step 10: counts the frame and draws the time text.
void clockStep(GameState& s);

// Run frame step 15: stops the run, draws "0.0", decides the record.
void timeOverStep(GameState& s);

// Renders the score anew and draws it at once.
void updateScoreText(GameState& s);
