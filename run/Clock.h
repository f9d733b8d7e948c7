#pragma once

#include <cstdint>

#include "core/SavedFiles.h"
#include "core/Screens.h"
#include "core/Stage.h"
#include "run/RunState.h"

// The head-up display: "ОЧКИ", "ВРЕМЯ", the score text.
void drawHud(const Stage& stage);

// The time left as the clock shows it: the seconds, a point and the tenth.
void timeText(const ClockState& clock, char (&text)[8]);

// Counts the frame and draws the time text, while the run is not over.
void clockStep(const Stage& stage, ClockState& clock);

// Once both counts are 0: stops the run, draws "0.0", decides the record.
void timeOverStep(const Stage& stage, RunState& run, RunPhase& phase, const RecordTable& records);

// Renders the score anew and draws it at once.
void updateScoreText(Stage& stage, std::uint16_t score);
