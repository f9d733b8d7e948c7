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
        const float left = static_cast<float>(-picture(g(), Picture::clouds)->w);
        return std::all_of(std::begin(g().cloudX), std::end(g().cloudX),
                           [&](float x) { return x == left || x == 800.0f; });
    }
};

TEST_F(RunFrame, RunStartDrawsItsRandomNumbersInOrder) {
    const int span = 800 - picture(g(), Picture::clouds)->w;
    const unsigned seed = 12345;
    std::srand(seed);
    std::vector<int> r(17);
    for (int& v : r) v = std::rand();

    std::srand(seed);
    startRun(g());
    for (int i = 0; i < 10; ++i) EXPECT_EQ(g().cloudX[i], static_cast<float>(r[i] % span)) << i;
    EXPECT_EQ(g().bounceStep, r[10] % 2 ? 2 : -2);
    EXPECT_EQ(g().hazardMovesLeft, r[11] % 2 == 1);
    EXPECT_EQ(g().hazardX, r[11] % 2 ? 800 : -16);
    const int heights[] = {548, 532, 516, 500};
    EXPECT_EQ(g().hazardY, heights[r[12] % 4]);
    EXPECT_EQ(g().itemRollA, r[13] % 15);
    EXPECT_EQ(g().itemRollB, r[14] % 20);
    // This seed's first place does not touch the player, so it stays.
    EXPECT_EQ(g().itemX, r[15] % 770 + 7);
    EXPECT_EQ(g().itemY, r[16] % 200 + 350);
}

TEST_F(RunFrame, RunStartResetsTheRunAndKeepsWhatOutlivesIt) {
    GameState& s = g();
    s.showing = Screen::secretLocation;
    s.phase = RunPhase::nameEntry;
    s.runMusicStarted = s.endMusicStarted = s.tier2SoundPlayed = s.tier3SoundPlayed = s.pauseSoundPlayed = true;
    s.secondsLeft = 3;
    s.framesLeftInSecond = 7;
    s.score = 60;
    applyTier(s, 3);
    s.playerFrame = s.playerAnimTick = s.flowerFrame = s.flowerAnimPhase = 2;
    s.leftMomentum = 3.0f;
    s.secretCountdown = 4;
    s.pauseCursorY = 482;
    s.hazardActive = true;
    s.skyG = 102;
    s.grassTufts[0].y = 590;
    s.secretFading = false;
    s.revealedMessage[0] = 'X';
    s.ducking = true;
    s.jumpAllowed = s.onGround = false;
    s.nightMode = true;

    startRun(s);
    EXPECT_TRUE(s.runActive());
    EXPECT_FALSE(s.paused() || s.runOver() || s.nameEntryActive() || s.secretActive());
    EXPECT_FALSE(s.runMusicStarted || s.endMusicStarted || s.tier2SoundPlayed || s.tier3SoundPlayed ||
                 s.pauseSoundPlayed);
    EXPECT_EQ(s.secondsLeft, 90);
    EXPECT_EQ(s.framesLeftInSecond, 1);
    EXPECT_EQ(s.score, 0);
    EXPECT_EQ(s.playerSrc.w, 16);
    EXPECT_EQ(s.playerFrame + s.playerAnimTick + s.flowerFrame + s.flowerAnimPhase, 0);
    EXPECT_EQ(s.leftMomentum, 0.0f);
    EXPECT_EQ(s.secretCountdown, 250);
    EXPECT_EQ(s.pauseCursorY, 452);
    EXPECT_FALSE(s.hazardActive);
    EXPECT_EQ(s.hazardCountdown, 400);
    EXPECT_EQ(std::make_tuple(s.skyR, s.skyG, s.skyB), std::make_tuple(0, 0, 0));
    EXPECT_EQ(s.grassTufts[0].y, 552);
    EXPECT_TRUE(s.secretFading);
    EXPECT_EQ(s.revealedMessage[0], 0);
    EXPECT_EQ(s.playerX, 392);
    EXPECT_EQ(s.playerY, 548);
    EXPECT_EQ(s.itemLifetime, 175);
    // Left as the last run left them: the first ground contact sorts them out.
    EXPECT_TRUE(s.ducking);
    EXPECT_FALSE(s.jumpAllowed || s.onGround);
    frames(1);
    EXPECT_FALSE(s.ducking);
    EXPECT_TRUE(s.jumpAllowed && s.onGround);
}

TEST_F(RunFrame, FirstFrameStartsTheMusicAndSetsThePlayerDown) {
    const int track = static_cast<int>(Track::main);
    frames(1);
    EXPECT_EQ(g().music.started[track], 1u);
    EXPECT_EQ(g().music.lastLoops[track], -1);
    EXPECT_EQ(g().playerY, 552);
    frames(5);
    EXPECT_EQ(g().music.started[track], 1u);
}

TEST_F(RunFrame, NewGameInTheMenuShowsTheFirstFrameInTheSamePass) {
    g().showing = Screen::mainMenu;
    g().menuCursor = 0;
    keys.down(SDLK_RETURN);
    frames(1);
    EXPECT_TRUE(g().runActive());
    EXPECT_EQ(g().music.started[static_cast<int>(Track::main)], 1u);
    EXPECT_EQ(g().framesLeftInSecond, 0);  // 90.0 counted and shown
    EXPECT_EQ(pixelAt(g().screen, 10, 10), 0x5C94FCu);
    // Return stays held: the run does not pause or react to it.
    frames(3);
    EXPECT_TRUE(g().runActive());
    EXPECT_FALSE(g().paused());
}

TEST_F(RunFrame, FirstHazardLaunchesInThe400thFrame) {
    const int waitingX = g().hazardX;
    frames(399);
    EXPECT_FALSE(g().hazardActive);
    EXPECT_EQ(g().hazardX, waitingX);
    frames(1);
    EXPECT_TRUE(g().hazardActive);
    EXPECT_EQ(g().hazardX, g().hazardMovesLeft ? 797 : -13);
    frames(1);
    EXPECT_EQ(g().hazardX, g().hazardMovesLeft ? 794 : -10);
}

TEST_F(RunFrame, ItemStaysInPlaceFor175Frames) {
    auto item = [&] { return std::make_tuple(g().itemX, g().itemY, g().itemRollA, g().itemRollB); };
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
    auto trace = [](unsigned seed) {
        auto played = startHeadless(seed);
        startRun(*played);
        Keys held;
        std::vector<std::tuple<int, int, int, int, int, int, float>> frames;
        for (int frame = 1; frame <= 1500; ++frame) {
            // Walk to and fro across the field, jumping now and then.
            held.clear();
            held.down((frame / 120) % 2 ? SDLK_a : SDLK_d);
            if (frame % 90 < 30) held.down(SDLK_w);
            pass(*played, held);
            frames.emplace_back(played->playerX, played->playerY, played->score, played->itemX * 1000 + played->itemY,
                                played->hazardX, played->hazardY, played->cloudX[3]);
        }
        played.reset();
        stopHeadless();
        return frames;
    };
    game.reset();
    stopHeadless();
    const auto first = trace(99);
    EXPECT_TRUE(first == trace(99));
    EXPECT_FALSE(first == trace(100));
    game = startHeadless(7);
}

TEST_F(RunFrame, DuckingWithJumpHeldFor250FramesEntersTheSecretLocation) {
    frames(1);
    keys.down(SDLK_s);
    frames(1);
    keys.down(SDLK_w);
    frames(249);
    EXPECT_TRUE(g().runActive());
    EXPECT_EQ(g().secretCountdown, 1);
    frames(1);
    EXPECT_TRUE(g().secretActive());
    EXPECT_FALSE(g().runActive());
}

TEST_F(RunFrame, TimeRunningOutInTheSameFrameWinsOverTheSecret) {
    frames(1);
    keys.down(SDLK_s);
    frames(1);
    keys.down(SDLK_w);
    g().secretCountdown = 1;
    g().secondsLeft = 0;
    g().framesLeftInSecond = 1;
    frames(1);
    EXPECT_EQ(g().secretCountdown, 0);
    EXPECT_TRUE(g().runOver());
    EXPECT_FALSE(g().secretActive());
    EXPECT_TRUE(g().runActive());
}

TEST_F(RunFrame, AfterTheTimeIsUpThePlayerFreezesButKeepsWalkingInPlace) {
    struct Case {
        bool inAir;
    } cases[] = {{true}, {false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.inAir);
        startRun(g());
        keys.clear();
        frames(1);
        if (c.inAir) {
            keys.down(SDLK_w).down(SDLK_d);
            frames(10);
        } else {
            keys.down(SDLK_s);
            frames(1);
        }
        g().secondsLeft = 0;
        g().framesLeftInSecond = 1;
        frames(1);
        ASSERT_TRUE(g().runOver());
        keys.clear();  // a ducking player stays ducked, the down key read last still counts
        const auto frozen = std::make_tuple(g().playerX, g().playerY, g().hazardX, g().itemX, g().itemY);
        const int tick = g().playerAnimTick;
        frames(7);
        EXPECT_EQ(std::make_tuple(g().playerX, g().playerY, g().hazardX, g().itemX, g().itemY), frozen);
        EXPECT_EQ(g().ducking, !c.inAir);
        EXPECT_NE(g().playerAnimTick, tick);
    }
}

TEST_F(RunFrame, NameEntryHidesThePlayerAndStopsItsAnimation) {
    frames(1);
    g().score = 100;
    g().secondsLeft = 0;
    g().framesLeftInSecond = 1;
    frames(1);
    ASSERT_TRUE(g().nameEntryActive());
    const int tick = g().playerAnimTick;
    frames(3);
    EXPECT_EQ(g().playerAnimTick, tick);

    // Once the clouds have drifted out, the frames stand still; moving the
    // character from the ground into the open sky changes no pixel.
    for (int i = 0; i < 500 && !cloudsAtRest(); ++i) frames(1);
    ASSERT_TRUE(cloudsAtRest());
    const std::vector<std::uint32_t> before = screenPixels();
    g().playerX = 100;
    g().playerY = 200;
    frames(1);
    const SDL_Rect changed = changedArea(before, screenPixels());
    EXPECT_EQ(changed.w, 0) << "pixels changed around (" << changed.x << ", " << changed.y << ")";
}

}  // namespace
