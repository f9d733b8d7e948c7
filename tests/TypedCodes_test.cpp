/*
 * Puts a word straight into the name field, presses Space through the results step and checks what
 * that sets off: the night sky, a random sound, a random tune or nothing. Effects are read from
 * the game state and its start counters. Random picks are foretold by seeding the C generator,
 * drawing once and seeding again, so these checks rely on the game drawing from that same stream.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "results/ResultScreens.h"
#include "run/RunFrame.h"
#include "support/Harness.h"

namespace {

// Space pressed in the name entry with a word already in the field.
struct TypedCodes : ::testing::Test {
    std::unique_ptr<GameState> s = startHeadless(1);
    Keys keys;

    ~TypedCodes() override {
        // The state goes first: as a member it would otherwise outlive this body, and so
        // stopHeadless.
        s.reset();
        stopHeadless();
    }

    void enterName(const char* word) {
        s->showing = Screen::run;
        s->phase = RunPhase::nameEntry;
        // Six bytes are five characters and the terminator, so shorter words come padded with
        // spaces. The cursor lands on the first space: 4 for "DUSK ", 5 for "DUSKY", 0 for all
        // spaces.
        std::memcpy(s->results.nameBuffer, word, 6);
        s->results.nameCursor = std::uint8_t(std::strcspn(word, " "));
    }
    void step() { resultsStep(*s, keys); }
    void pressSpace() {
        keys.down(SDLK_SPACE);
        step();
        // The step after the release clears the latch, so the next call counts as a new press.
        keys.up(SDLK_SPACE);
        step();
    }
    // What the game's next draw of n choices will pick; the seed is set again for it.
    static int nextChoice(unsigned seed, int n) {
        std::srand(seed);
        const int choice = std::rand() % n;
        std::srand(seed);
        return choice;
    }
    std::uint32_t soundsStarted() const {
        std::uint32_t n = 0;
        for (std::uint32_t c : s->sounds.started) n += c;
        return n;
    }
    std::uint32_t tracksStarted() const {
        std::uint32_t n = 0;
        for (std::uint32_t c : s->music.started) n += c;
        return n;
    }
};

TEST_F(TypedCodes, DuskySwitchesNightAndTheSkyOnEveryNewPress) {
    enterName("DUSKY");
    keys.down(SDLK_SPACE);
    // An even number of steps: if each one toggled, four would end with night off again.
    for (int i = 0; i < 4; ++i) step();
    EXPECT_TRUE(s->scenery.nightMode) << "held Space acts once";
    EXPECT_EQ(s->scenery.skyR + s->scenery.skyG + s->scenery.skyB, 0);
    EXPECT_TRUE(s->enterLatch.set);
    keys.up(SDLK_SPACE);
    step();
    EXPECT_FALSE(s->enterLatch.set) << "the latch follows Space";

    pressSpace();
    EXPECT_FALSE(s->scenery.nightMode);
    EXPECT_EQ(s->scenery.skyR, 92);
    EXPECT_EQ(s->scenery.skyG, 148);
    EXPECT_EQ(s->scenery.skyB, 252);
    EXPECT_EQ(std::string(s->results.nameBuffer), "DUSKY") << "the name stays as typed";
}

TEST_F(TypedCodes, ChimeAndTunesDrawANewChoiceOnEveryPress) {
    enterName("CHIME");
    for (unsigned seed : {3u, 4u, 5u}) {
        const int expected = nextChoice(seed, 9);
        // Counted per choice, since two seeds may pick the same one; the total after the loop
        // shows that no other sound started.
        const std::uint32_t before = s->sounds.started[expected];
        pressSpace();
        EXPECT_EQ(s->sounds.started[expected], before + 1) << "seed " << seed;
    }
    EXPECT_EQ(soundsStarted(), 3u);

    enterName("TUNES");
    const std::uint32_t tracksBefore = tracksStarted();  // worldclear from the first pass
    for (unsigned seed : {3u, 4u, 5u}) {
        const int expected = nextChoice(seed, 3);
        const std::uint32_t before = s->music.started[expected];
        pressSpace();
        EXPECT_EQ(s->music.started[expected], before + 1) << "seed " << seed;
        EXPECT_EQ(s->music.lastLoops[expected], 0);
    }
    EXPECT_EQ(tracksStarted(), tracksBefore + 3) << "the end-of-run tune is not started again";
    EXPECT_FALSE(s->scenery.nightMode);
}

TEST_F(TypedCodes, OnlyTheWholeFiveLetterWordMatches) {
    for (const char* word : {"DUSK ", "CHIM ", "TUNE ", "     ", "DUSK1", "DUSKA", "HELLO"}) {
        enterName(word);
        step();  // the end-of-run tune starts on the first pass
        const std::uint32_t sounds = soundsStarted();
        const std::uint32_t tracks = tracksStarted();
        std::srand(7);
        // The first number after seed 7. Had the press drawn one, the last check would get the
        // second number instead.
        const int nextDraw = std::rand();
        std::srand(7);
        pressSpace();
        EXPECT_FALSE(s->scenery.nightMode) << word;
        EXPECT_EQ(soundsStarted(), sounds) << word;
        EXPECT_EQ(tracksStarted(), tracks) << word;
        EXPECT_EQ(std::rand(), nextDraw) << word << ": no random number is drawn";
    }
}

TEST_F(TypedCodes, NightModeLastsIntoTheNextRun) {
    enterName("DUSKY");
    pressSpace();
    keys.down(SDLK_RETURN);
    step();
    EXPECT_FALSE(s->runActive());
    EXPECT_STREQ(s->records.rows[0].name, "DUSKY") << "the code word is entered as a name";
    keys.clear();
    // The sky is read after this call, so a run start that put the day colours back would fail the
    // test.
    enterScreen(*s, Screen::run);
    EXPECT_EQ(s->scenery.skyR + s->scenery.skyG + s->scenery.skyB, 0);
}

}  // namespace
