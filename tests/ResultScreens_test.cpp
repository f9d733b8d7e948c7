/*
 * Checks the screens shown when a run is over: how a name is typed, how a record enters the table,
 * and which tune starts. One fixture sets the run's phase, rank and score by hand and calls
 * resultsStep directly over a cleared screen, so no clock or background is involved. The other
 * goes through enterScreen and pass, and lets the clock run out. Both read their results from the
 * GameState made by startHeadless: the name buffer, the record rows, the music counters and the
 * screen's pixels. Keys stay down until they are released or cleared, so what is held carries over
 * from one step to the next.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>

#include "core/SavedFiles.h"
#include "results/ResultScreens.h"
#include "run/Clock.h"
#include "run/RunFrame.h"
#include "support/Harness.h"

namespace {

constexpr std::uint32_t black = 0x000000;

// The name entry or the run-over screen entered straight from a finished
// run, with the result step driven on its own over a black screen.
struct ResultScreens : ::testing::Test {
    // Must stay declared before s, because members are initialised in this order and startHeadless
    // takes the directory.
    std::string dir = makeScratchDataDir();
    std::unique_ptr<GameState> s = startHeadless(1, dir);
    Keys keys;

    ~ResultScreens() override {
        // Left to itself, the unique_ptr would be destroyed after this body, and so after
        // stopHeadless. The reset makes the state, with its fonts and surfaces, go first.
        s.reset();
        stopHeadless();
    }

    // Writes only the phase, rank and score. The name buffer, cursor and music flag keep their
    // values, which the test with two records relies on.
    void finishRun(bool record, int rank = 1, std::uint16_t score = 30) {
        s->showing = Screen::run;
        s->phase = record ? RunPhase::nameEntry : RunPhase::over;
        s->run.newRecordRank = std::uint8_t(rank);
        s->run.score = score;
    }
    void step() {
        // Wipes what the last step drew, so a lit pixel belongs to the current step and a vanished
        // marker or message really reads as black.
        SDL_FillRect(s->screen, nullptr, 0);
        resultsStep(*s, keys);
    }
    // The second step lets the screen see the key released. Since a held key types once, a
    // repeated key such as Backspace would otherwise count a single time.
    void press(SDLKey k) {
        keys.down(k);
        step();
        keys.up(k);
        step();
    }
    void type(const char* word) {
        // SDL key codes for letters are the lower-case ASCII codes, so 'Q' (81) becomes 113, which
        // is SDLK_q. Digits pass unchanged.
        for (const char* c = word; *c; ++c) press(SDLKey(*c >= 'A' && *c <= 'Z' ? *c + 32 : *c));
    }
    void enterRecord(int rank, std::uint16_t score, const char* word) {
        finishRun(true, rank, score);
        type(word);
        // Not done with press(), because the step with Return down already ends the run and a
        // further step would drive a finished screen.
        keys.down(SDLK_RETURN);
        step();
        keys.up(SDLK_RETURN);
    }
    // Takes exactly five characters, so the padding spaces are part of what the tests compare.
    std::string name() const { return std::string(s->results.nameBuffer, 5); }
    // The marker "-" sits in the lower half of its 16-pixel cell, below the name.
    bool markerAt(int place) {
        // Places run from 0 to 4, with 4 starting at x = 319 + 64 = 383. The cast is needed
        // because braces do not allow an int to narrow to Sint16.
        return anyPixelOtherThan(s->screen, SDL_Rect{Sint16(319 + 16 * place), 384, 16, 12}, black);
    }
    bool nothingEnteredShown() { return anyPixelOtherThan(s->screen, SDL_Rect{300, 420, 200, 16}, black); }
};

TEST_F(ResultScreens, RunOverScreenPlaysItsTuneOnceAndLeavesOnReturn) {
    finishRun(false);
    // Thirty steps, so that a tune restarted on each step would show a count of 30 and not 1.
    for (int i = 0; i < 30; ++i) step();
    EXPECT_EQ(s->music.started[int(Track::gameover)], 1u);
    EXPECT_EQ(s->music.lastLoops[int(Track::gameover)], 0);
    EXPECT_EQ(s->music.started[int(Track::worldclear)], 0u);
    EXPECT_TRUE(anyPixelOtherThan(s->screen, SDL_Rect{320, 290, 200, 16}, black));
    EXPECT_FALSE(anyPixelOtherThan(s->screen, SDL_Rect{320, 320, 200, 16}, black)) << "no name prompt";

    keys.down(SDLK_ESCAPE).down(SDLK_SPACE).down(SDLK_a);
    step();
    EXPECT_TRUE(s->runActive());
    EXPECT_EQ(name(), "     ") << "nothing is typed on the run-over screen";
    // The other three keys are still down here, so it is the added Return that ends the run.
    keys.down(SDLK_RETURN);
    step();
    EXPECT_FALSE(s->runActive());
}

TEST_F(ResultScreens, TypingFillsTheNameWithUpperCaseAndMovesTheMarker) {
    finishRun(true);
    step();
    EXPECT_TRUE(markerAt(0));
    EXPECT_EQ(s->music.started[int(Track::worldclear)], 1u);
    EXPECT_EQ(s->music.lastLoops[int(Track::worldclear)], 0);

    keys.down(SDLK_q);
    for (int i = 0; i < 5; ++i) step();
    EXPECT_EQ(name(), "Q    ") << "a held key types once";
    EXPECT_TRUE(markerAt(1));
    EXPECT_FALSE(markerAt(0));
    keys.up(SDLK_q);

    type("7Z0B");
    EXPECT_EQ(name(), "Q7Z0B");
    // The cursor is now one past the last place, which is why no place shows a marker.
    EXPECT_EQ(s->results.nameCursor, 5);
    for (int place = 0; place < 5; ++place) EXPECT_FALSE(markerAt(place)) << place;
    type("X9");
    EXPECT_EQ(name(), "Q7Z0B") << "a full name ignores further keys";

    press(SDLK_BACKSPACE);
    EXPECT_EQ(name(), "Q7Z0 ");
    EXPECT_TRUE(markerAt(4));
    // Four characters are left, so the last two presses meet an empty name and must leave the
    // cursor at 0, not move it below.
    for (int i = 0; i < 6; ++i) press(SDLK_BACKSPACE);
    EXPECT_EQ(name(), "     ");
    EXPECT_EQ(s->results.nameCursor, 0);
    EXPECT_TRUE(markerAt(0));
    EXPECT_EQ(s->music.started[int(Track::worldclear)], 1u) << "the tune starts once per run";
}

TEST_F(ResultScreens, KeysOfOnePassGoDigitsThenLettersThenBackspace) {
    finishRun(true);
    // The keys go down in a different order from the one they act in: "5", then "A" and "B" in
    // alphabetical order, then Backspace takes the "B" away, leaving "5A".
    keys.down(SDLK_b).down(SDLK_a).down(SDLK_5).down(SDLK_BACKSPACE);
    step();
    EXPECT_EQ(name(), "5A   ");
    keys.clear();
    // A key already down when the entry opens types at once.
    std::memcpy(s->results.nameBuffer, "     ", 6);
    s->results.nameCursor = 0;
    // D has not been pressed before in this test, so no latch from the step above can hold it
    // back.
    keys.down(SDLK_d);
    step();
    EXPECT_EQ(name(), "D    ");
}

TEST_F(ResultScreens, ReturnWithNothingTypedWarnsUntilACharacterIsTyped) {
    finishRun(true);
    keys.down(SDLK_RETURN);
    step();
    EXPECT_TRUE(s->runActive());
    EXPECT_TRUE(s->nameEntryActive());
    EXPECT_TRUE(nothingEnteredShown());
    // Every lit pixel of the message is dark red.
    bool onlyDarkRed = true;
    // Covers 17 cells of 16 pixels, x 300 to 571, which is wider than the 200 pixels
    // nothingEnteredShown looks at.
    for (int y = 420; y < 436; ++y)
        for (int x = 300; x < 300 + 17 * 16; ++x) {
            const std::uint32_t p = pixelAt(s->screen, x, y);
            if (p != black && p != 0x990000) onlyDarkRed = false;
        }
    EXPECT_TRUE(onlyDarkRed);
    // Return has to be up before K is typed below. If it were still held, the typed letter would
    // be entered as a record in the same pass.
    keys.up(SDLK_RETURN);

    press(SDLK_BACKSPACE);
    press(SDLK_SPACE);
    EXPECT_TRUE(nothingEnteredShown()) << "Backspace and Space leave the message";
    press(SDLK_k);
    EXPECT_FALSE(nothingEnteredShown());
}

TEST_F(ResultScreens, HeldReturnEntersTheFirstTypedCharacterInTheSamePass) {
    finishRun(true, 2, 21);
    // With the name empty, this step only warns. Return is not latched, and characters are handled
    // before it, so the next step types "J" and enters it at once. Rank 2 is rows[1].
    keys.down(SDLK_RETURN);
    step();
    keys.down(SDLK_j);
    step();
    EXPECT_FALSE(s->runActive());
    EXPECT_FALSE(s->nameEntryActive());
    EXPECT_STREQ(s->records.rows[1].name, "J    ");
    EXPECT_EQ(s->records.rows[1].score, 21);
}

struct Row {
    const char* name;
    unsigned score;
};

// The array reference lets a braced list be passed straight in. A list of fewer than five rows
// would still compile, with null names and zero scores for the rest.
void expectTable(const GameState& s, const Row (&rows)[5]) {
    for (int i = 0; i < 5; ++i) {
        EXPECT_STREQ(s.records.rows[i].name, rows[i].name) << "row " << i + 1;
        EXPECT_EQ(s.records.rows[i].score, rows[i].score) << "row " << i + 1;
    }
}

// Whether the sprite holds exactly the pixels of `text` in the big font.
bool shows(GameState& s, const TextSprite& sprite, const char* text) {
    // Renders the text afresh for comparison. This surface belongs to the function and is freed
    // below, while the sprite keeps its own.
    SDL_Surface* want = TTF_RenderUTF8_Solid(s.bigFont.get(), text, s.textColour);
    SDL_Surface* got = sprite.surface.get();
    bool same = want && got && want->w == got->w && want->h == got->h;
    // Solid rendering gives one byte per pixel, so w bytes make a row. Rows are compared one at a
    // time because the padding up to pitch is not part of the picture. The bytes are palette
    // indices, so a difference in colour alone goes unnoticed.
    for (int y = 0; same && y < want->h; ++y)
        same = std::memcmp(static_cast<Uint8*>(want->pixels) + y * want->pitch,
                           static_cast<Uint8*>(got->pixels) + y * got->pitch, want->w) == 0;
    SDL_FreeSurface(want);
    return same;
}

TEST_F(ResultScreens, RankOneMovesEveryRowDownAndTheNameKeepsItsSpaces) {
    enterRecord(1, 30, "AB");
    expectTable(*s, {{"AB   ", 30}, {"AAAAA", 25}, {"BBBBB", 20}, {"CCCCC", 15}, {"DDDDD", 10}});
    // The first and last rows are both checked, because after a shift the sprites of the moved
    // rows have to be redrawn as well as the new one.
    EXPECT_TRUE(shows(*s, s->texts.recordNames[0], "AB   "));
    EXPECT_TRUE(shows(*s, s->texts.recordScores[0], "30"));
    EXPECT_TRUE(shows(*s, s->texts.recordNames[4], "DDDDD"));
    EXPECT_TRUE(shows(*s, s->texts.recordScores[4], "10"));

    writeSavedFiles(*s, dir + "/data");
    // Four spaces follow "AB": three pad the name to five places and one separates it from the
    // score.
    EXPECT_EQ(fileText(dir + "/data/records.txt"), "AB    30 AAAAA 25 BBBBB 20 CCCCC 15 DDDDD 10");
    SavedState back;
    readSavedFiles(back, dir + "/data");
    // The padding does not survive the file, so a name read back can be shorter than the one held
    // in memory.
    EXPECT_STREQ(back.records.rows[0].name, "AB");
    EXPECT_EQ(back.records.rows[0].score, 30);
    EXPECT_STREQ(back.records.rows[1].name, "AAAAA");
}

TEST_F(ResultScreens, RankFiveReplacesOnlyTheLastRow) {
    enterRecord(5, 6, "ZED");
    expectTable(*s, {{"AAAAA", 25}, {"BBBBB", 20}, {"CCCCC", 15}, {"DDDDD", 10}, {"ZED  ", 6}});
    EXPECT_TRUE(shows(*s, s->texts.recordNames[4], "ZED  "));
    EXPECT_TRUE(shows(*s, s->texts.recordScores[4], "6"));
    EXPECT_TRUE(shows(*s, s->texts.recordNames[3], "DDDDD"));
}

TEST_F(ResultScreens, ASecondRecordStartsFromTheNameLeftByTheFirst) {
    enterRecord(3, 18, "HELLO");
    ASSERT_FALSE(s->runActive());

    s->results.endMusicStarted = false;  // what the next run start does
    finishRun(true, 1, 40);
    // enterRecord released Return without a step, so this step is the first to see it up. The name
    // is still full, hence no marker, and Return can enter it without any typing.
    step();
    EXPECT_EQ(name(), "HELLO");
    for (int place = 0; place < 5; ++place) EXPECT_FALSE(markerAt(place));
    keys.down(SDLK_RETURN);
    step();
    // The first "HELLO" stood third with 18 and moves to fourth. CCCCC becomes fifth and DDDDD
    // drops out.
    expectTable(*s, {{"HELLO", 40}, {"AAAAA", 25}, {"BBBBB", 20}, {"HELLO", 18}, {"CCCCC", 15}});
}

// The whole run: the result shows in the very pass in which the clock reaches 0.0.
struct RunEnd : ::testing::Test {
    std::unique_ptr<GameState> s = startHeadless(1);
    Keys keys;
    ~RunEnd() override {
        s.reset();
        stopHeadless();
    }

    // Stops one pass short of the end: the pass here takes the frame count from 2 to 1, and the
    // caller's next pass finishes the run. Score and clock are set after enterScreen so that they
    // replace the values of a fresh run. A failed ASSERT leaves this helper, not the calling test.
    void runToLastFrame(std::uint16_t score) {
        enterScreen(*s, Screen::run);
        s->run.score = score;
        s->run.secondsLeft = 0;
        s->run.framesLeftInSecond = 2;
        pass(*s, keys);
        ASSERT_FALSE(s->runOver());
        ASSERT_EQ(s->run.framesLeftInSecond, 1);
    }
};

TEST_F(RunEnd, NoRecordShowsTheRunOverScreenAtOnce) {
    runToLastFrame(5);
    pass(*s, keys);
    EXPECT_TRUE(s->runOver());
    EXPECT_FALSE(s->nameEntryActive());
    EXPECT_EQ(s->music.started[int(Track::gameover)], 1u);
    // The run stays visible behind the result, so text is looked for against the sky colour,
    // sampled above the text lines, and not against black.
    const std::uint32_t sky = pixelAt(s->screen, 400, 250);
    EXPECT_TRUE(anyPixelOtherThan(s->screen, SDL_Rect{320, 290, 200, 16}, sky));
    keys.down(SDLK_RETURN);
    pass(*s, keys);
    EXPECT_FALSE(s->runActive());
}

TEST_F(RunEnd, ARecordOpensTheNameEntryAtOnce) {
    // 26 beats the best row, which holds 25, so the rank is 1.
    runToLastFrame(26);
    pass(*s, keys);
    EXPECT_TRUE(s->nameEntryActive());
    EXPECT_EQ(s->run.newRecordRank, 1);
    EXPECT_EQ(s->music.started[int(Track::worldclear)], 1u);
    const std::uint32_t sky = pixelAt(s->screen, 400, 250);
    EXPECT_TRUE(anyPixelOtherThan(s->screen, SDL_Rect{320, 290, 200, 16}, sky));
    EXPECT_TRUE(anyPixelOtherThan(s->screen, SDL_Rect{320, 320, 200, 16}, sky));
    keys.down(SDLK_o);
    pass(*s, keys);
    keys.clear().down(SDLK_RETURN);
    pass(*s, keys);
    EXPECT_FALSE(s->runActive());
    EXPECT_STREQ(s->records.rows[0].name, "O    ");
    EXPECT_EQ(s->records.rows[0].score, 26);
}

// Two records in one program run, the second run started from the main menu
// as a player starts it: the run's start makes the result screens ready
// again (the tune plays anew, the pad's choice hides until the pad types),
// while the name typed, its cursor and the keys' latches go on from the
// first name entry.
TEST_F(RunEnd, ASecondNameEntryGoesOnFromTheFirstWithItsTuneAnew) {
    runToLastFrame(30);
    pass(*s, keys);
    ASSERT_TRUE(s->nameEntryActive());
    keys.down(SDLK_a);
    pass(*s, keys);
    keys.clear().press(PadControl::up);  // the pad chooses "B" for the next place
    pass(*s, keys);
    ASSERT_TRUE(s->results.padTyping);
    // The pad's "B" is merely a choice so far. Return enters the name as typed, "A", without it.
    keys.clear().down(SDLK_RETURN);
    pass(*s, keys);
    ASSERT_EQ(s->showing, Screen::mainMenu);
    EXPECT_STREQ(s->records.rows[0].name, "A    ");
    keys.clear();
    // Return was down in the pass before. One pass with no keys lets the tap below count as a new
    // press.
    pass(*s, keys);
    tap(*s, keys, SDLK_RETURN);  // "НОВАЯ ИГРА"
    ASSERT_TRUE(s->runActive());
    EXPECT_FALSE(s->results.padTyping);
    EXPECT_FALSE(s->results.endMusicStarted);
    EXPECT_EQ(std::string(s->results.nameBuffer, 5), "A    ");
    EXPECT_EQ(s->results.nameCursor, 1);
    // Choice 1 is the "B" picked with the pad in the first entry. It is kept, though hidden while
    // padTyping is false.
    EXPECT_EQ(s->results.padChoice, 1);

    s->run.score = 40;
    s->run.itemX = 0;  // out of the character's way: nothing changes the score or the clock now
    s->run.secondsLeft = 0;
    // One frame at zero seconds, so the very next pass ends the run.
    s->run.framesLeftInSecond = 1;
    pass(*s, keys);
    ASSERT_TRUE(s->nameEntryActive());
    EXPECT_EQ(s->music.started[int(Track::worldclear)], 2u);
    keys.down(SDLK_b);
    pass(*s, keys);
    EXPECT_EQ(std::string(s->results.nameBuffer, 5), "AB   ");
    keys.clear().down(SDLK_RETURN);
    pass(*s, keys);
    // The new "AB" pushes the earlier "A" to second place, and DDDDD falls off the end.
    expectTable(*s, {{"AB   ", 40}, {"A    ", 30}, {"AAAAA", 25}, {"BBBBB", 20}, {"CCCCC", 15}});
}

}  // namespace
