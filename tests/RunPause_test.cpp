/*
 * Checks pausing with Escape, the two choices on the pause screen and what a pause leaves
 * untouched. Each test starts in a run that is already drawn, sets the held keys and runs passes,
 * then looks at the pause state, the clock, the sounds or the pixels. The clock serves as proof of
 * whether a pass ran a frame of the run, since it drops by one in each that did. The selector's
 * height, 452 for continue or 482 for exit, is the choice that Return acts on.
 */
#include "tests/support/RunFixture.h"

namespace {

// Colours as pixelAt returns them, red in the highest byte.
constexpr std::uint32_t black = 0x000000, sky = 0x5C94FC;

class RunPause : public RunFixture {
protected:
    // The base set-up has to come first, as it provides the game. Three frames then put the player
    // on the ground and a full picture on the screen.
    void SetUp() override {
        RunFixture::SetUp();
        frames(3);
    }
    // Holds the key for a single pass. The game sees the release only in the next pass a test
    // runs.
    void pressOnce(SDLKey key) {
        keys.down(key);
        frames(1);
        keys.up(key);
    }
    // The clock's place in the run: it moves only in frames that run.
    int clockFrames() const { return game->run.secondsLeft * 50 + game->run.framesLeftInSecond; }
};

// The pause screen appears in two steps: the first pass puts only the selector on the last picture
// of the run, and the second shows the black screen with its texts.
TEST_F(RunPause, FirstEscapePassDrawsOnlyTheSelectorOverTheRun) {
    const auto before = screenPixels();
    keys.down(SDLK_ESCAPE);
    frames(1);
    const SDL_Rect changed = changedArea(before, screenPixels());
    SDL_Surface* selector = picture(g(), Picture::selector);
    EXPECT_GT(changed.w, 0);
    EXPECT_GE(changed.x, 294);
    EXPECT_GE(changed.y, 452);
    EXPECT_LE(changed.x + changed.w, 294 + selector->w);
    EXPECT_LE(changed.y + changed.h, 452 + selector->h);
    EXPECT_EQ(pixelAt(g().screen, 10, 10), sky);

    frames(1);
    EXPECT_EQ(pixelAt(g().screen, 10, 10), black);
    // The areas allow 16 pixels a letter, so five letters take 80. They show only that something
    // is drawn there, not which text.
    EXPECT_TRUE(anyPixelOtherThan(g().screen, SDL_Rect{360, 290, 80, 16}, black));   // "ПАУЗА"
    EXPECT_TRUE(anyPixelOtherThan(g().screen, SDL_Rect{320, 450, 160, 16}, black));  // "ПРОДОЛЖИТЬ"
    EXPECT_TRUE(anyPixelOtherThan(g().screen, SDL_Rect{320, 480, 192, 16}, black));  // "ВЫХОД В МЕНЮ"
    EXPECT_TRUE(anyPixelOtherThan(g().screen, SDL_Rect{294, 452, 16, 16}, black));
}

// Twenty passes with Escape held make one pause with one sound, and clock, player and music stand
// still. After continuing, a new press must sound again.
TEST_F(RunPause, HeldEscapeSoundsOncePerPauseAndStopsTheRun) {
    const int clock = clockFrames();
    const auto player = std::make_pair(g().run.playerX, g().run.playerY);
    keys.down(SDLK_ESCAPE);
    frames(20);
    EXPECT_TRUE(g().paused());
    EXPECT_EQ(soundCount(Sound::pause), 1u);
    EXPECT_EQ(clockFrames(), clock);
    EXPECT_EQ(std::make_pair(g().run.playerX, g().run.playerY), player);
    EXPECT_TRUE(Mix_PausedMusic());

    // Continue: the same pass runs the frame again.
    keys.clear().down(SDLK_RETURN);
    frames(1);
    EXPECT_FALSE(g().paused());
    // One less: the pass that ends the pause also runs a frame.
    EXPECT_EQ(clockFrames(), clock - 1);
    EXPECT_FALSE(Mix_PausedMusic());

    keys.clear();
    pressOnce(SDLK_ESCAPE);
    EXPECT_EQ(soundCount(Sound::pause), 2u);
}

// Up and down pick a fixed item instead of stepping, and down wins when both are held. The first
// three cases start on the other item, so a key that did nothing would fail.
TEST_F(RunPause, SelectionKeysPickTheItemWithDownWinning) {
    struct Case {
        bool up, down;
        std::int16_t from, to;
    } cases[] = {
        {true, true, 452, 482},
        {false, true, 452, 482},
        {true, false, 482, 452},
        {false, false, 482, 482},
    };
    pressOnce(SDLK_ESCAPE);
    for (const Case& c : cases) {
        g().run.pauseCursorY = c.from;
        keys.clear();
        if (c.up) keys.down(SDLK_UP);
        if (c.down) keys.down(SDLK_DOWN);
        frames(5);
        EXPECT_EQ(g().run.pauseCursorY, c.to);
        EXPECT_EQ(soundCount(Sound::updown), 0u);
    }
}

// Leaving through the pause screen does not clear the pause; entering the next run does. Code that
// asks whether the game is paused has to check that a run is active too.
TEST_F(RunPause, ExitLeavesTheRunStillPaused) {
    pressOnce(SDLK_ESCAPE);
    keys.down(SDLK_DOWN);
    frames(1);
    keys.clear().down(SDLK_RETURN);
    frames(1);
    EXPECT_FALSE(g().runActive());
    EXPECT_TRUE(g().paused());
    EXPECT_TRUE(g().run.pauseSoundPlayed);

    // A new run opens unpaused, on "continue", with its music from the start.
    const std::uint32_t started = g().music.started[static_cast<int>(Track::main)];
    enterScreen(g(), Screen::run);
    EXPECT_FALSE(g().paused());
    EXPECT_EQ(g().run.pauseCursorY, 452);
    keys.clear();
    frames(1);
    EXPECT_EQ(g().music.started[static_cast<int>(Track::main)], started + 1);
    EXPECT_EQ(g().music.lastLoops[static_cast<int>(Track::main)], -1);
}

// With both keys held, one pass pauses and acts on the choice at once. On continue it still runs
// its frame, so five passes take 5 off the clock; on exit it leaves before the clock moves.
TEST_F(RunPause, ReturnHeldWithEscape) {
    struct Case {
        std::int16_t cursor;
        bool runGoesOn;
    } cases[] = {{452, true}, {482, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cursor);
        enterScreen(g(), Screen::run);
        frames(2);
        // Entering the run puts the selector back on 452, so the choice has to be set after that.
        g().run.pauseCursorY = c.cursor;
        const int clock = clockFrames();
        const std::uint32_t sounds = soundCount(Sound::pause);
        keys.clear().down(SDLK_ESCAPE).down(SDLK_RETURN);
        if (c.runGoesOn) {
            // Every pass pauses and continues at once: the run goes on, sounding each time.
            frames(5);
            EXPECT_TRUE(g().runActive());
            EXPECT_FALSE(g().paused());
            EXPECT_EQ(clockFrames(), clock - 5);
            EXPECT_EQ(soundCount(Sound::pause) - sounds, 5u);
        } else {
            frames(1);
            EXPECT_FALSE(g().runActive());  // ended in the very pass it paused
            EXPECT_EQ(clockFrames(), clock);
        }
        // Escape left held would pause the next case during its opening frames.
        keys.clear();
    }
}

// One frame uses up the last of the time and ends the run. From then on Escape must neither pause
// nor sound.
TEST_F(RunPause, EscapeDoesNothingOnceTheTimeIsUp) {
    g().run.secondsLeft = 0;
    g().run.framesLeftInSecond = 1;
    frames(1);
    ASSERT_TRUE(g().runOver());
    keys.down(SDLK_ESCAPE);
    frames(3);
    EXPECT_FALSE(g().paused());
    EXPECT_EQ(soundCount(Sound::pause), 0u);
}

}  // namespace
