#include "run/Clock.h"

#include <cstdio>

#include "core/GameState.h"
#include "core/GameTexts.h"
#include "core/ScreenLayout.h"

namespace {

// The clock counts passes, not time: 50 passes make a shown second. A pass
// lasts at least 16 ms (the frame cap), so a shown second takes about 0.8 s
// and the 90 shown seconds of a run about 72 s, as the game has always played.
constexpr std::uint8_t framesPerSecond = 50;

// The time's place under its label.
void drawTime(GameState& s, const char* text) {
    drawTransientText(s, s.bigFont.get(), text, s.textColour, layout::hud::timeX, layout::hud::valueY);
}

}  // namespace

void drawHud(GameState& s) {
    drawText(s, s.texts.scoreLabel);
    drawText(s, s.texts.timeLabel);
    drawText(s, s.texts.score);
}

void timeText(const GameState& s, char (&text)[8]) {
    constexpr int framesPerTenth = framesPerSecond / 10;
    std::snprintf(text, sizeof text, "%d.%d", s.secondsLeft, s.framesLeftInSecond / framesPerTenth);
}

void clockStep(GameState& s) {
    if (s.framesLeftInSecond == 0) {
        --s.secondsLeft;
        s.framesLeftInSecond = framesPerSecond;
    }
    --s.framesLeftInSecond;
    char text[8];
    timeText(s, text);
    drawTime(s, text);
}

void timeOverStep(GameState& s) {
    drawTime(s, text::timeOver);
    // The first row, best first, that the score beats outright takes the record.
    for (int row = 0; row < recordRowCount; ++row) {
        if (s.records.rows[row].score < s.score) {
            s.phase = RunPhase::nameEntry;
            s.newRecordRank = static_cast<std::uint8_t>(row + 1);
            return;
        }
    }
    s.phase = RunPhase::over;
}

void updateScoreText(GameState& s) {
    char text[8];
    std::snprintf(text, sizeof text, "%d", s.score);
    renderText(s, s.texts.score, s.bigFont.get(), text, s.textColour);
    drawText(s, s.texts.score);
}
