#include "run/Clock.h"

#include <cstdio>

#include "core/GameTexts.h"
#include "core/ScreenLayout.h"

namespace {

// The clock counts passes, not time: 50 passes make a shown second. A pass
// lasts at least 16 ms (the frame cap), so a shown second takes about 0.8 s
// and the 90 shown seconds of a run about 72 s, as the game has always played.
constexpr std::uint8_t framesPerSecond = 50;

// The time's place under its label.
void drawTime(const Stage& stage, const char* text) {
    drawTransientText(stage, stage.bigFont.get(), text, stage.textColour, layout::hud::timeX, layout::hud::valueY);
}

}  // namespace

void drawHud(const Stage& stage) {
    drawText(stage, stage.texts.scoreLabel);
    drawText(stage, stage.texts.timeLabel);
    drawText(stage, stage.texts.score);
}

void timeText(const ClockState& clock, char (&text)[8]) {
    constexpr int framesPerTenth = framesPerSecond / 10;
    std::snprintf(text, sizeof text, "%d.%d", clock.secondsLeft, clock.framesLeftInSecond / framesPerTenth);
}

void clockStep(const Stage& stage, ClockState& clock) {
    if (clock.framesLeftInSecond == 0) {
        --clock.secondsLeft;
        clock.framesLeftInSecond = framesPerSecond;
    }
    --clock.framesLeftInSecond;
    char text[8];
    timeText(clock, text);
    drawTime(stage, text);
}

void timeOverStep(const Stage& stage, RunState& run, RunPhase& phase, const RecordTable& records) {
    drawTime(stage, text::timeOver);
    // The first row, best first, that the score beats outright takes the record.
    for (int row = 0; row < recordRowCount; ++row) {
        if (records.rows[row].score < run.score) {
            phase = RunPhase::nameEntry;
            run.newRecordRank = static_cast<std::uint8_t>(row + 1);
            return;
        }
    }
    phase = RunPhase::over;
}

void updateScoreText(Stage& stage, std::uint16_t score) {
    char text[8];
    std::snprintf(text, sizeof text, "%d", score);
    renderText(stage, stage.texts.score, stage.bigFont.get(), text, stage.textColour);
    drawText(stage, stage.texts.score);
}
