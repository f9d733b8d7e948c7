#include "results/ResultScreens.h"

#include <cstring>

#include "core/GameState.h"
#include "core/PadGate.h"
#include "core/ScreenLayout.h"
#include "results/TypedCodes.h"

namespace {

// The end-of-run tune plays through once per run, however long the screen stays.
void startEndMusic(GameState& s, Track track) {
    if (s.endMusicStarted) return;
    playMusic(s, track, 0);
    s.endMusicStarted = true;
}

void runOverScreen(GameState& s, const PassInput& input) {
    startEndMusic(s, Track::gameover);
    drawText(s.screen, s.texts.runOver);
    if (input.key(SDLK_RETURN) || padReturn(s, input)) s.showing = Screen::mainMenu;
}

// Any digit or letter press hides the "nothing entered" message, even when
// the name is already full and the character is dropped.
void typeCharacter(GameState& s, char c) {
    s.nothingEnteredShown = false;
    if (s.nameCursor < nameLength) s.nameBuffer[s.nameCursor++] = c;
}

void eraseCharacter(GameState& s) {
    if (s.nameCursor > 0) s.nameBuffer[--s.nameCursor] = ' ';
}

// Digits before letters, each in key order, then Backspace: keys that go
// down in the same pass are all applied in that order.
void readTypingKeys(GameState& s, const PassInput& input) {
    for (int i = 0; i < digitKeyCount; ++i)
        if (s.digitLatches[i].press(input.key(SDLK_0 + i))) typeCharacter(s, char('0' + i));
    for (int i = 0; i < letterKeyCount; ++i)
        if (s.letterLatches[i].press(input.key(SDLK_a + i))) typeCharacter(s, char('A' + i));
    if (s.backspaceLatch.press(input.key(SDLK_BACKSPACE))) eraseCharacter(s);
}

// The characters the pad chooses from, Up going forward. A space types
// nothing: a space inside a name would split it in two in the records file.
constexpr char padCharacters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 ";
constexpr int padCharacterCount = sizeof padCharacters - 1;

// The pad types arcade-style: Up and Down choose the character for the place
// at the marker, Right types it, Left erases as Backspace does.
void readPadTyping(GameState& s, const PassInput& input) {
    const bool up = s.padUpLatch.press(padActs(s, input, PadControl::up));
    const bool down = s.padDownLatch.press(padActs(s, input, PadControl::down));
    const bool right = s.padRightLatch.press(padActs(s, input, PadControl::right));
    const bool left = s.padLeftLatch.press(padActs(s, input, PadControl::left));
    if (!(up || down || right || left)) return;
    s.padTyping = true;
    if (up) s.padChoice = static_cast<std::uint8_t>((s.padChoice + 1) % padCharacterCount);
    if (down) s.padChoice = static_cast<std::uint8_t>((s.padChoice + padCharacterCount - 1) % padCharacterCount);
    if (right && padCharacters[s.padChoice] != ' ') typeCharacter(s, padCharacters[s.padChoice]);
    if (left) eraseCharacter(s);
}

// The character the pad has chosen, in the place at the marker, in the
// colour of the game's messages: not typed yet.
void drawPadChoice(GameState& s) {
    if (!s.padTyping || s.nameCursor >= nameLength || padCharacters[s.padChoice] == ' ') return;
    const char choice[] = {padCharacters[s.padChoice], '\0'};
    drawTransientText(s.screen, s.bigFont.get(), choice, s.messageColour,
                      layout::results::nameX + layout::results::charWidth * s.nameCursor, layout::results::nameY);
}

// The marker stands under the place of the next character, one font
// character (16 pixels) further for each typed one; a full name has none.
void drawNameEntry(GameState& s) {
    drawText(s.screen, s.texts.newRecord);
    drawText(s.screen, s.texts.enterName);
    if (s.nameCursor < nameLength) {
        s.texts.cursorMark.pos.x = Sint16(layout::results::markXAfter(s.nameCursor));
        drawText(s.screen, s.texts.cursorMark);
    }
    drawTransientText(s.screen, s.bigFont.get(), s.nameBuffer, s.textColour, layout::results::nameX,
                      layout::results::nameY);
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

void nameEntry(GameState& s, const PassInput& input) {
    scatterClouds(s);
    startEndMusic(s, Track::worldclear);
    readTypingKeys(s, input);
    readPadTyping(s, input);
    // Space shares the menus' Return latch.
    if (s.enterLatch.press(input.key(SDLK_SPACE))) applyTypedCode(s);
    drawNameEntry(s);
    drawPadChoice(s);
    // Return is read without a latch: held while the first character is
    // typed, it enters the name in that same pass. The pad's south button
    // or Start enter it too.
    if (input.key(SDLK_RETURN) || padReturn(s, input)) confirmName(s);
    if (s.nothingEnteredShown) drawText(s.screen, s.texts.nothingEntered);
}

}  // namespace

void resultStep(GameState& s, const PassInput& input) {
    if (!s.runOver()) return;
    if (s.nameEntryActive())
        nameEntry(s, input);
    else
        runOverScreen(s, input);
}
