#include "results/ResultScreens.h"

#include <cstring>

#include "core/GameState.h"
#include "core/ScreenLayout.h"
#include "results/TypedCodes.h"

namespace {

// The end-of-run tune plays through once per run, however long the screen stays.
void startEndMusic(GameState& s, Track track) {
    if (s.endMusicStarted) return;
    playMusic(s, track, 0);
    s.endMusicStarted = true;
}

void runOverScreen(GameState& s, const Uint8* keys) {
    startEndMusic(s, Track::gameover);
    drawText(s, s.texts.runOver);
    if (keyDown(keys, SDLK_RETURN)) s.showing = Screen::mainMenu;
}

// Any digit or letter press hides the "nothing entered" message, even when
// the name is already full and the character is dropped.
void typeCharacter(GameState& s, char c) {
    s.nothingEnteredShown = false;
    if (s.nameCursor < nameLength) s.nameBuffer[s.nameCursor++] = c;
}

// Digits before letters, each in key order, then Backspace: keys that go
// down in the same pass are all applied in that order.
void readTypingKeys(GameState& s, const Uint8* keys) {
    for (int i = 0; i < digitKeyCount; ++i)
        if (s.digitLatches[i].press(keyDown(keys, SDLK_0 + i))) typeCharacter(s, char('0' + i));
    for (int i = 0; i < letterKeyCount; ++i)
        if (s.letterLatches[i].press(keyDown(keys, SDLK_a + i))) typeCharacter(s, char('A' + i));
    if (s.backspaceLatch.press(keyDown(keys, SDLK_BACKSPACE)) && s.nameCursor > 0) s.nameBuffer[--s.nameCursor] = ' ';
}

// The marker stands under the place of the next character, one font
// character (16 pixels) further for each typed one; a full name has none.
void drawNameEntry(GameState& s) {
    drawText(s, s.texts.newRecord);
    drawText(s, s.texts.enterName);
    if (s.nameCursor < nameLength) {
        s.texts.cursorMark.pos.x = Sint16(layout::results::markXAfter(s.nameCursor));
        drawText(s, s.texts.cursorMark);
    }
    drawTransientText(s, s.bigFont.get(), s.nameBuffer, s.textColour, layout::results::nameX, layout::results::nameY);
}

// The rows below the new one move down and the last is dropped; the whole
// name goes in, trailing spaces included.
void insertRecord(GameState& s) {
    Record* rows = s.records.rows;
    const int rank = s.newRecordRank;
    for (int k = recordRowCount; k > rank; --k) rows[k - 1] = rows[k - 2];
    std::memcpy(rows[rank - 1].name, s.nameBuffer, sizeof rows[rank - 1].name);
    rows[rank - 1].score = s.score;
    renderRecordTexts(s);
}

void confirmName(GameState& s) {
    if (s.nameBuffer[0] == ' ') {
        s.nothingEnteredShown = true;
        return;
    }
    insertRecord(s);
    s.showing = Screen::mainMenu;
    s.phase = RunPhase::over;
}

void nameEntry(GameState& s, const Uint8* keys) {
    scatterClouds(s);
    startEndMusic(s, Track::worldclear);
    readTypingKeys(s, keys);
    // Space shares the menus' Return latch.
    if (s.enterLatch.press(keyDown(keys, SDLK_SPACE))) applyTypedCode(s);
    drawNameEntry(s);
    // Return is read without a latch: held while the first character is
    // typed, it enters the name in that same pass.
    if (keyDown(keys, SDLK_RETURN)) confirmName(s);
    if (s.nothingEnteredShown) drawText(s, s.texts.nothingEntered);
}

}  // namespace

void resultStep(GameState& s, const Uint8* keys) {
    if (!s.runOver()) return;
    if (s.nameEntryActive())
        nameEntry(s, keys);
    else
        runOverScreen(s, keys);
}
