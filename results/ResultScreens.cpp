#include "results/ResultScreens.h"

#include <cstring>

#include "core/ScreenLayout.h"
#include "results/TypedCodes.h"

namespace {

// The end-of-run tune plays through once per run, however long the screen stays.
void startEndMusic(Stage& stage, ResultState& results, Track track) {
    if (results.endMusicStarted) return;
    playMusic(stage, track, 0);
    results.endMusicStarted = true;
}

Screen runOverScreen(Stage& stage, ResultState& results, const Asked& asked) {
    startEndMusic(stage, results, Track::gameover);
    drawText(stage, stage.texts.runOver);
    return asked.confirm ? Screen::mainMenu : Screen::run;
}

// Any digit or letter press hides the "nothing entered" message, even when
// the name is already full and the character is dropped.
void typeCharacter(ResultState& results, char c) {
    results.nothingEnteredShown = false;
    if (results.nameCursor < nameLength) results.nameBuffer[results.nameCursor++] = c;
}

void eraseCharacter(ResultState& results) {
    if (results.nameCursor > 0) results.nameBuffer[--results.nameCursor] = ' ';
}

// Digits before letters, each in key order, then Backspace: keys that go
// down in the same pass are all applied in that order.
void readTypingKeys(ResultState& results, const Asked& asked) {
    for (int i = 0; i < digitKeyCount; ++i)
        if (results.digitLatches[i].press(asked.key(SDLK_0 + i))) typeCharacter(results, char('0' + i));
    for (int i = 0; i < letterKeyCount; ++i)
        if (results.letterLatches[i].press(asked.key(SDLK_a + i))) typeCharacter(results, char('A' + i));
    if (results.backspaceLatch.press(asked.key(SDLK_BACKSPACE))) eraseCharacter(results);
}

// The characters the pad chooses from, Up going forward. A space types
// nothing: a space inside a name would split it in two in the records file.
constexpr char padCharacters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 ";
constexpr int padCharacterCount = sizeof padCharacters - 1;

// The pad types arcade-style: Up and Down choose the character for the place
// at the marker, Right types it, Left erases as Backspace does.
void readPadTyping(ResultState& results, const Asked& asked) {
    const bool up = results.padUpLatch.press(asked.padActs(PadControl::up));
    const bool down = results.padDownLatch.press(asked.padActs(PadControl::down));
    const bool right = results.padRightLatch.press(asked.padActs(PadControl::right));
    const bool left = results.padLeftLatch.press(asked.padActs(PadControl::left));
    if (!(up || down || right || left)) return;
    results.padTyping = true;
    if (up) results.padChoice = static_cast<std::uint8_t>((results.padChoice + 1) % padCharacterCount);
    if (down)
        results.padChoice = static_cast<std::uint8_t>((results.padChoice + padCharacterCount - 1) % padCharacterCount);
    if (right && padCharacters[results.padChoice] != ' ') typeCharacter(results, padCharacters[results.padChoice]);
    if (left) eraseCharacter(results);
}

// The character the pad has chosen, in the place at the marker, in the
// colour of the game's messages: not typed yet.
void drawPadChoice(const Stage& stage, const ResultState& results) {
    if (!results.padTyping || results.nameCursor >= nameLength || padCharacters[results.padChoice] == ' ') return;
    const char choice[] = {padCharacters[results.padChoice], '\0'};
    drawTransientText(stage, stage.bigFont.get(), choice, stage.messageColour,
                      layout::results::nameX + layout::results::charWidth * results.nameCursor, layout::results::nameY);
}

// The marker stands under the place of the next character, one font
// character (16 pixels) further for each typed one; a full name has none.
void drawNameEntry(Stage& stage, const ResultState& results) {
    drawText(stage, stage.texts.newRecord);
    drawText(stage, stage.texts.enterName);
    if (results.nameCursor < nameLength) {
        stage.texts.cursorMark.pos.x = Sint16(layout::results::markXAfter(results.nameCursor));
        drawText(stage, stage.texts.cursorMark);
    }
    drawTransientText(stage, stage.bigFont.get(), results.nameBuffer, stage.textColour, layout::results::nameX,
                      layout::results::nameY);
}

// The rows below the new one move down and the last is dropped; the whole
// name goes in, trailing spaces included.
void insertRecord(Stage& stage, const ResultState& results, RunResult run, RecordTable& records) {
    Record* rows = records.rows;
    const int rank = run.rank;
    for (int k = recordRowCount; k > rank; --k) rows[k - 1] = rows[k - 2];
    std::memcpy(rows[rank - 1].name, results.nameBuffer, sizeof rows[rank - 1].name);
    rows[rank - 1].score = run.score;
    renderRecordTexts(stage, records);
}

// Only a name that begins with a character goes in.
bool confirmName(Stage& stage, ResultState& results, RunResult run, RecordTable& records) {
    if (results.nameBuffer[0] == ' ') {
        results.nothingEnteredShown = true;
        return false;
    }
    insertRecord(stage, results, run, records);
    return true;
}

}  // namespace

void prepareResults(ResultState& results) {
    results.endMusicStarted = false;
    results.padTyping = false;
}

Screen resultStep(Stage& stage, ResultState& results, RunPhase& phase, RunResult run, RecordTable& records,
                  SceneryState& scenery, KeyLatch& enterLatch, const Asked& asked) {
    if (phase == RunPhase::over) return runOverScreen(stage, results, asked);
    if (phase != RunPhase::nameEntry) return Screen::run;

    scatterClouds(stage, scenery);
    startEndMusic(stage, results, Track::worldclear);
    readTypingKeys(results, asked);
    readPadTyping(results, asked);
    // Space shares the menus' Return latch.
    if (enterLatch.press(asked.key(SDLK_SPACE))) applyTypedCode(stage, results, scenery);
    drawNameEntry(stage, results);
    drawPadChoice(stage, results);
    // Return is read without a latch: held while the first character is
    // typed, it enters the name in that same pass. The pad's south button
    // or Start enter it too.
    Screen next = Screen::run;
    if (asked.confirm && confirmName(stage, results, run, records)) {
        phase = RunPhase::over;
        next = Screen::mainMenu;
    }
    if (results.nothingEnteredShown) drawText(stage, stage.texts.nothingEntered);
    return next;
}
