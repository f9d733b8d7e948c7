/*
 * Drives a headless game pass by pass and checks its state between passes: what entering the run
 * resets, in which frame the music, the hazard and the item act, and how a run ends. The tests
 * share the fixture's game and its key state, so a key stays held until a test clears it. Several
 * tests set a counter to its last value and run one frame instead of waiting for it. Two of them
 * also read pixels, where the state alone would not show what was drawn.
 */
#include <algorithm>
#include <iterator>
#include <tuple>
#include <vector>

#include "tests/support/RunFixture.h"

namespace {

class RunFrame : public RunFixture {
protected:
    // Every cloud just outside the window, where the result screens drive them.
    bool cloudsAtRest() {
        // A cloud is out on the left when its x is minus its own width, and out on the right at
        // 800, the window's width. The comparison is exact, so a cloud a fraction short of its end
        // does not count as at rest.
        const float left = static_cast<float>(-picture(g(), Picture::clouds)->w);
        return std::all_of(std::begin(g().scenery.cloudX), std::end(g().scenery.cloudX),
                           [&](float x) { return x == left || x == 800.0f; });
    }
};

// Seeds rand twice with the same number, once to list the draws and once for the real start, then
// matches each value to its draw. The order is part of the check: ten clouds, the bounce step, the
// hazard's side and height, two item rolls, the item's x and y, 17 in all. A draw added, dropped
// or moved at the start of a run shifts the later ones and fails here.
TEST_F(RunFrame, RunStartDrawsItsRandomNumbersInOrder) {
    const int span = 800 - picture(g(), Picture::clouds)->w;
    const unsigned seed = 12345;
    std::srand(seed);
    std::vector<int> r(17);
    for (int& v : r) v = std::rand();

    std::srand(seed);
    enterScreen(g(), Screen::run);
    // The span keeps the whole cloud in the window: the largest remainder, span - 1, puts its
    // right edge at 799.
    for (int i = 0; i < 10; ++i) EXPECT_EQ(g().scenery.cloudX[i], static_cast<float>(r[i] % span)) << i;
    EXPECT_EQ(g().secret.bounceStep, r[10] % 2 ? 2 : -2);
    EXPECT_EQ(g().run.hazardMovesLeft, r[11] % 2 == 1);
    EXPECT_EQ(g().run.hazardX, r[11] % 2 ? 800 : -16);
    const int heights[] = {548, 532, 516, 500};
    EXPECT_EQ(g().run.hazardY, heights[r[12] % 4]);
    EXPECT_EQ(g().run.itemRollA, r[13] % 15);
    EXPECT_EQ(g().run.itemRollB, r[14] % 20);
    // This seed's first place does not touch the player, so it stays.
    EXPECT_EQ(g().run.itemX, r[15] % 770 + 7);
    EXPECT_EQ(g().run.itemY, r[16] % 200 + 350);
}

// Fills the state with leftovers of an earlier run, so a field that the start fails to set again
// shows up. Ducking and ground contact are left alone by the start, and the first frame settles
// them.
TEST_F(RunFrame, RunStartResetsTheRunAndKeepsWhatOutlivesIt) {
    GameState& s = g();
    s.showing = Screen::secretLocation;
    s.phase = RunPhase::nameEntry;
    s.run.runMusicStarted = s.results.endMusicStarted = s.run.tier2SoundPlayed = s.run.tier3SoundPlayed =
        s.run.pauseSoundPlayed = true;
    s.run.secondsLeft = 3;
    s.run.framesLeftInSecond = 7;
    s.run.score = 60;
    applyTier(s.run, 3);
    s.scenery.playerFrame = s.scenery.playerAnimTick = s.scenery.flowerFrame = s.scenery.flowerAnimPhase = 2;
    s.run.leftMomentum = 3.0f;
    s.run.secretCountdown = 4;
    s.run.pauseCursorY = 482;
    s.run.hazardActive = true;
    s.scenery.skyG = 102;
    s.scenery.grassTufts[0].y = 590;
    s.secret.secretFading = false;
    s.secret.revealedMessage[0] = 'X';
    s.run.ducking = true;
    s.run.jumpAllowed = s.run.onGround = false;
    s.scenery.nightMode = true;

    enterScreen(s, Screen::run);
    EXPECT_TRUE(s.runActive());
    EXPECT_FALSE(s.paused() || s.runOver() || s.nameEntryActive() || s.secretActive());
    EXPECT_FALSE(s.run.runMusicStarted || s.results.endMusicStarted || s.run.tier2SoundPlayed ||
                 s.run.tier3SoundPlayed || s.run.pauseSoundPlayed);
    EXPECT_EQ(s.run.secondsLeft, 90);
    // One frame is left of a second that comes before the 90: the first frame uses it up and shows
    // 90.0, then 90 times 50 frames follow.
    EXPECT_EQ(s.run.framesLeftInSecond, 1);
    EXPECT_EQ(s.run.score, 0);
    EXPECT_EQ(s.run.playerSrc.w, 16);
    EXPECT_EQ(s.scenery.playerFrame + s.scenery.playerAnimTick + s.scenery.flowerFrame + s.scenery.flowerAnimPhase, 0);
    EXPECT_EQ(s.run.leftMomentum, 0.0f);
    EXPECT_EQ(s.run.secretCountdown, 250);
    EXPECT_EQ(s.run.pauseCursorY, 452);
    EXPECT_FALSE(s.run.hazardActive);
    EXPECT_EQ(s.run.hazardCountdown, 400);
    EXPECT_EQ(std::make_tuple(s.scenery.skyR, s.scenery.skyG, s.scenery.skyB), std::make_tuple(0, 0, 0));
    EXPECT_EQ(s.scenery.grassTufts[0].y, 552);
    EXPECT_TRUE(s.secret.secretFading);
    EXPECT_EQ(s.secret.revealedMessage[0], 0);
    EXPECT_EQ(s.run.playerX, 392);
    // Four pixels above the standing height of 552, so the first frame still has to set the player
    // down and make the ground contact.
    EXPECT_EQ(s.run.playerY, 548);
    EXPECT_EQ(s.run.itemLifetime, 175);
    // Left as the last run left them: the first ground contact sorts them out.
    EXPECT_TRUE(s.run.ducking);
    EXPECT_FALSE(s.run.jumpAllowed || s.run.onGround);
    frames(1);
    EXPECT_FALSE(s.run.ducking);
    EXPECT_TRUE(s.run.jumpAllowed && s.run.onGround);
}

TEST_F(RunFrame, FirstFrameStartsTheMusicAndSetsThePlayerDown) {
    const int track = static_cast<int>(Track::main);
    frames(1);
    EXPECT_EQ(g().music.started[track], 1u);
    // -1 is SDL_mixer's loop count for playing without end. The five frames after this must not
    // start the track again.
    EXPECT_EQ(g().music.lastLoops[track], -1);
    EXPECT_EQ(g().run.playerY, 552);
    frames(5);
    EXPECT_EQ(g().music.started[track], 1u);
}

// The pass that reads Return in the menu must also run and draw the run's first frame, so no pass
// goes by without a picture of the run.
TEST_F(RunFrame, NewGameInTheMenuShowsTheFirstFrameInTheSamePass) {
    g().showing = Screen::mainMenu;
    g().menus.menuCursor = 0;
    keys.down(SDLK_RETURN);
    frames(1);
    EXPECT_TRUE(g().runActive());
    EXPECT_EQ(g().music.started[static_cast<int>(Track::main)], 1u);
    EXPECT_EQ(g().run.framesLeftInSecond, 0);  // 90.0 counted and shown
    EXPECT_EQ(pixelAt(g().screen, 10, 10), 0x5C94FCu);
    // Return stays held: the run does not pause or react to it.
    frames(3);
    EXPECT_TRUE(g().runActive());
    EXPECT_FALSE(g().paused());
}

// The countdown starts at 400 and the hazard waits outside the window until it ends. The launching
// frame already moves it 3 pixels, from 800 to 797 or from -16 to -13.
TEST_F(RunFrame, FirstHazardLaunchesInThe400thFrame) {
    const int waitingX = g().run.hazardX;
    frames(399);
    EXPECT_FALSE(g().run.hazardActive);
    EXPECT_EQ(g().run.hazardX, waitingX);
    frames(1);
    EXPECT_TRUE(g().run.hazardActive);
    EXPECT_EQ(g().run.hazardX, g().run.hazardMovesLeft ? 797 : -13);
    frames(1);
    EXPECT_EQ(g().run.hazardX, g().run.hazardMovesLeft ? 794 : -10);
}

// Records each frame in which the item's place or rolls change. Comparing the whole list also
// rules out a change in between; the next one would be due in frame 700, after the loop.
TEST_F(RunFrame, ItemStaysInPlaceFor175Frames) {
    auto item = [&] { return std::make_tuple(g().run.itemX, g().run.itemY, g().run.itemRollA, g().run.itemRollB); };
    std::vector<int> changes;
    auto last = item();
    for (int frame = 1; frame <= 600; ++frame) {
        frames(1);
        if (item() != last) changes.push_back(frame);
        last = item();
    }
    EXPECT_EQ(changes, (std::vector<int>{175, 350, 525}));
}

TEST_F(RunFrame, SameSeedAndKeysReplayTheSameRun) {
    // Plays a complete session of its own from the seed. It captures nothing, so it cannot use the
    // fixture's helpers and calls pass itself; inside it, frames is the recorded list.
    auto trace = [](unsigned seed) {
        auto played = startHeadless(seed);
        enterScreen(*played, Screen::run);
        Keys held;
        std::vector<std::tuple<int, int, int, int, int, int, float>> frames;
        for (int frame = 1; frame <= 1500; ++frame) {
            // Walk to and fro across the field, jumping now and then.
            held.clear();
            held.down((frame / 120) % 2 ? SDLK_a : SDLK_d);
            if (frame % 90 < 30) held.down(SDLK_w);
            pass(*played, held);
            // The item's y stays below 1000, so x * 1000 + y gives each place a number of its own:
            // (120, 400) becomes 120400.
            frames.emplace_back(played->run.playerX, played->run.playerY, played->run.score,
                                played->run.itemX * 1000 + played->run.itemY, played->run.hazardX, played->run.hazardY,
                                played->scenery.cloudX[3]);
        }
        played.reset();
        stopHeadless();
        return frames;
    };
    // The fixture's game has to go before trace starts and stops sessions of its own. It is
    // released before the session is stopped, the same order trace uses.
    game.reset();
    stopHeadless();
    const auto first = trace(99);
    EXPECT_TRUE(first == trace(99));
    // Without this a trace that ignored the seed would pass as well.
    EXPECT_FALSE(first == trace(100));
    // Gives the fixture a running session again, which it expects to hold when the test ends.
    game = startHeadless(7);
}

// The frame with only down held ducks the player but does not count. Each frame with both keys
// then takes one off 250: 1 is left after 249 frames, and the next enters the secret location.
TEST_F(RunFrame, DuckingWithJumpHeldFor250FramesEntersTheSecretLocation) {
    frames(1);
    keys.down(SDLK_s);
    frames(1);
    keys.down(SDLK_w);
    frames(249);
    EXPECT_TRUE(g().runActive());
    EXPECT_EQ(g().run.secretCountdown, 1);
    frames(1);
    EXPECT_TRUE(g().secretActive());
    EXPECT_FALSE(g().runActive());
}

// Both counters reach zero in one frame. The secret countdown still runs down to 0, but the run
// has to end as over and stay the active screen.
TEST_F(RunFrame, TimeRunningOutInTheSameFrameWinsOverTheSecret) {
    frames(1);
    keys.down(SDLK_s);
    frames(1);
    keys.down(SDLK_w);
    g().run.secretCountdown = 1;
    g().run.secondsLeft = 0;
    g().run.framesLeftInSecond = 1;
    frames(1);
    EXPECT_EQ(g().run.secretCountdown, 0);
    EXPECT_TRUE(g().runOver());
    EXPECT_FALSE(g().secretActive());
    EXPECT_TRUE(g().runActive());
}

// The run is ended once in mid-jump and once while ducking, since the player must freeze in either
// pose. Place, hazard and item stay put while the animation tick goes on.
TEST_F(RunFrame, AfterTheTimeIsUpThePlayerFreezesButKeepsWalkingInPlace) {
    struct Case {
        bool inAir;
    } cases[] = {{true}, {false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.inAir);
        enterScreen(g(), Screen::run);
        keys.clear();
        frames(1);
        if (c.inAir) {
            keys.down(SDLK_w).down(SDLK_d);
            frames(10);
        } else {
            keys.down(SDLK_s);
            frames(1);
        }
        g().run.secondsLeft = 0;
        g().run.framesLeftInSecond = 1;
        frames(1);
        ASSERT_TRUE(g().runOver());
        keys.clear();  // a ducking player stays ducked, the down key read last still counts
        const auto frozen = std::make_tuple(g().run.playerX, g().run.playerY, g().run.hazardX, g().run.itemX,
                                            g().run.itemY);
        const int tick = g().scenery.playerAnimTick;
        frames(7);
        EXPECT_EQ(std::make_tuple(g().run.playerX, g().run.playerY, g().run.hazardX, g().run.itemX, g().run.itemY),
                  frozen);
        EXPECT_EQ(g().run.ducking, !c.inAir);
        EXPECT_NE(g().scenery.playerAnimTick, tick);
    }
}

TEST_F(RunFrame, NameEntryHidesThePlayerAndStopsItsAnimation) {
    frames(1);
    // Enough for a record: in the default table 26 points already take the first row. A run
    // without a record would end as over and skip name entry.
    g().run.score = 100;
    g().run.secondsLeft = 0;
    g().run.framesLeftInSecond = 1;
    frames(1);
    ASSERT_TRUE(g().nameEntryActive());
    const int tick = g().scenery.playerAnimTick;
    frames(3);
    EXPECT_EQ(g().scenery.playerAnimTick, tick);

    // Once the clouds have drifted out, the frames stand still; moving the
    // character from the ground into the open sky changes no pixel.
    for (int i = 0; i < 500 && !cloudsAtRest(); ++i) frames(1);
    ASSERT_TRUE(cloudsAtRest());
    const std::vector<std::uint32_t> before = screenPixels();
    g().run.playerX = 100;
    g().run.playerY = 200;
    frames(1);
    const SDL_Rect changed = changedArea(before, screenPixels());
    EXPECT_EQ(changed.w, 0) << "pixels changed around (" << changed.x << ", " << changed.y << ")";
}

}  // namespace
