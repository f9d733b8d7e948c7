/*
 * Checks the player's movement frame by frame: speed on the ground and in the air, jumps, braking,
 * window edges and ducking. standAt puts the player at rest on the ground in a given tier, the
 * test sets keys or momentum, and moveFrame advances one frame. Expected heights follow from the
 * ground line at y 568 less the player's size, so a tier 1 player stands at 552. Keys stay held
 * from one case to the next unless they are cleared.
 */
#include "tests/support/RunFixture.h"

namespace {

class RunMovement : public RunFixture {};

// What one tier is expected to do. The speed fields hold the first frame, counted from 1, in which
// the step reaches that many pixels; before speed3From it is 2.
struct TierCase {
    int tier;
    int size;
    int speed3From, speed4From, speed5From;  // frames of holding one direction from rest
    int airSpeed;
    int jumpTop;     // smallest y at the end of a frame
    int jumpFrames;  // take-off to landing, both included
    Sound jumpSound;
};

// Larger tiers gather speed more slowly: one more pixel takes about 5 frames in tier 1, 40 in tier
// 2 and 200 in tier 3. Tier 1's jump rises 6 pixels a frame for 34 frames, from 552 to 348. Frame
// 35 ends at 349, and 29 frames falling 7 pixels each land it in frame 64.
const TierCase tiers[] = {
    {1, 16, 5, 11, 15, 4, 348, 64, Sound::jumpsm},
    {2, 32, 41, 81, 121, 3, 331, 76, Sound::jumpb},
    {3, 48, 201, 401, 601, 2, 316, 93, Sound::jumpb},
};

TEST_F(RunMovement, GroundSpeedBuildsUpToFivePixelsPerTier) {
    keys.down(SDLK_d);
    for (const TierCase& c : tiers) {
        SCOPED_TRACE(c.tier);
        standAt(c.tier, 100);
        for (int frame = 1; frame <= c.speed5From + 300; ++frame) {
            g().run.playerX = 100;  // keep clear of the window's edges
            moveFrame();
            // The step is 2 pixels plus the whole part of the momentum. At its highest, 3.8, that
            // makes 2 + 3 = 5.
            const int expected = frame < c.speed3From ? 2 : frame < c.speed4From ? 3 : frame < c.speed5From ? 4 : 5;
            ASSERT_EQ(g().run.playerX - 100, expected) << "frame " << frame;
        }
        EXPECT_FLOAT_EQ(g().run.rightMomentum, 3.8f);  // capped at 4, decayed before use
    }
}

// Holds jump and right through a whole jump and stops at the landing, before the held key can
// start another. Sounds are counted as a difference because tiers 2 and 3 share one.
TEST_F(RunMovement, JumpWithKeyHeldReachesTierTopAndLands) {
    for (const TierCase& c : tiers) {
        SCOPED_TRACE(c.tier);
        standAt(c.tier, 300);
        const int standingY = 568 - c.size;
        const std::uint32_t soundsBefore = soundCount(c.jumpSound);
        keys.clear().down(SDLK_w).down(SDLK_d);
        int top = standingY, topFrame = 0, landing = 0;
        for (int frame = 1; landing == 0 && frame < 200; ++frame) {
            g().run.playerX = 300;
            moveFrame();
            if (g().run.playerY < top) top = g().run.playerY, topFrame = frame;
            // The take-off and landing frames touch the ground, so only the frames between them
            // must show the fixed air speed.
            if (frame > 1 && frame < c.jumpFrames) {
                EXPECT_EQ(g().run.playerX - 300, c.airSpeed) << "frame " << frame;
            }
            if (frame > 1 && g().run.playerY == standingY) landing = frame;
        }
        EXPECT_EQ(top, c.jumpTop);
        EXPECT_EQ(landing, c.jumpFrames);
        EXPECT_EQ(soundCount(c.jumpSound) - soundsBefore, 1u);
        // The frame that passes the top rises and falls: one pixel down.
        standAt(c.tier, 300);
        for (int frame = 1; frame <= topFrame + 1; ++frame) moveFrame();
        EXPECT_EQ(g().run.playerY, c.jumpTop + 1);
    }
}

// Letting go ends the rise at once: 30 pixels up after five frames, then 7 down in each frame.
// Pressing again in the air changes nothing, because jumping is allowed again only after a ground
// contact.
TEST_F(RunMovement, ReleasingJumpFallsAtOnceAndAirPressDoesNotLift) {
    standAt(1, 300);
    keys.down(SDLK_UP);
    for (int i = 0; i < 5; ++i) moveFrame();
    EXPECT_EQ(g().run.playerY, 552 - 5 * 6);
    keys.clear();
    moveFrame();
    EXPECT_EQ(g().run.playerY, 552 - 30 + 7);
    keys.down(SDLK_UP);
    moveFrame();
    EXPECT_EQ(g().run.playerY, 552 - 30 + 14);
    EXPECT_FALSE(g().run.jumpAllowed);
}

// While right momentum is left, holding left builds none of its own; the player moves by -2 plus
// the whole part of what remains. In frame 1 that is 3.8, so the player still moves 1 pixel right;
// in frame 12 it is about 1.6, which gives 1 pixel left.
TEST_F(RunMovement, PressingAgainstMomentumBrakesByItsDecay) {
    standAt(1, 400);
    g().run.rightMomentum = 4.0f;
    keys.down(SDLK_a);
    float right = 4.0f;
    for (int frame = 1; frame <= 19; ++frame) {  // until the right momentum runs out
        const int x = g().run.playerX;
        moveFrame();
        // The same float steps as the game takes, since the comparison below is exact.
        right = right > 0.0f ? right - 0.2f : 0.0f;
        if (right <= 0.0f) right = 0.0f;
        EXPECT_EQ(g().run.leftMomentum, 0.0f) << "frame " << frame;
        EXPECT_EQ(g().run.rightMomentum, right) << "frame " << frame;
        EXPECT_EQ(g().run.playerX - x, -2 + static_cast<int>(right)) << "frame " << frame;
    }
}

TEST_F(RunMovement, BothDirectionsHeldOnlyDecay) {
    standAt(1, 400);
    g().run.leftMomentum = 1.5f;
    keys.down(SDLK_a).down(SDLK_RIGHT);
    moveFrame();
    EXPECT_EQ(g().run.playerX, 400 - 1);
    EXPECT_FLOAT_EQ(g().run.leftMomentum, 1.3f);
    EXPECT_EQ(g().run.rightMomentum, 0.0f);
}

TEST_F(RunMovement, WindowEdgesHoldThePlayerInEveryTier) {
    // clang-format off
    struct Case { int tier; int x; SDLKey key; int grownTo; int expected; } cases[] = {
        {1, 0, SDLK_a, 1, 0},
        {1, 784, SDLK_d, 1, 784},
        {3, 752, SDLK_d, 3, 752},
        {1, 784, SDLK_d, 3, 752},  // growing at the right edge is put back in the same frame
        {1, 784, SDLK_d, 2, 768},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        standAt(c.tier, c.x);
        keys.clear().down(c.key);
        for (int i = 0; i < 10; ++i) moveFrame();
        // A 48-pixel player at 784 would reach to 832, so the next frame has to bring x back to
        // 800 - 48 = 752.
        applyTier(g().run, c.grownTo);
        moveFrame();
        EXPECT_EQ(g().run.playerX, c.expected);
        EXPECT_EQ(g().run.playerY, 568 - g().run.playerSrc.h);
    }
}

// Ducking lowers the player by half its size: tier 3 goes from 520 to 544. It also cancels
// momentum, so neither the 3.0 set here nor a held direction key moves the player.
TEST_F(RunMovement, DuckingSinksHalfAndHoldsStill) {
    const int duckY[] = {560, 552, 544};
    for (int tier = 1; tier <= 3; ++tier) {
        SCOPED_TRACE(tier);
        standAt(tier, 300);
        g().run.rightMomentum = 3.0f;
        keys.clear().down(SDLK_s);
        moveFrame();
        EXPECT_EQ(g().run.playerY, duckY[tier - 1]);
        EXPECT_TRUE(g().run.ducking);
        keys.down(SDLK_d);
        const int x = g().run.playerX;
        for (int i = 0; i < 5; ++i) moveFrame();
        EXPECT_EQ(g().run.playerX, x);
        EXPECT_EQ(g().run.rightMomentum, 0.0f);
        // Down released: falls from the ducking height and stands up.
        keys.clear();
        moveFrame();
        EXPECT_EQ(g().run.playerY, 568 - g().run.playerSrc.h);
        EXPECT_FALSE(g().run.ducking);
    }
}

// The order of the two keys matters. Jump pressed after down leaves the player ducked and
// counting, while both pressed together from standing give one jump first.
TEST_F(RunMovement, SecretCountdownRunsOnlyWhileDuckingWithJumpHeld) {
    // Down first, then jump: stays ducked, counts every frame.
    standAt(2, 300);
    keys.down(SDLK_s);
    moveFrame();
    keys.down(SDLK_w);
    for (int i = 0; i < 10; ++i) moveFrame();
    EXPECT_EQ(g().run.secretCountdown, 240);
    EXPECT_EQ(g().run.playerY, 552);
    EXPECT_EQ(soundCount(Sound::jumpb), 0u);  // no jump sound while down is held

    // Together from standing: one silent jump, then ducked with jump no longer allowed.
    standAt(1, 300);
    // The first half left the countdown at 240, so it is filled by hand.
    g().run.secretCountdown = 250;
    keys.clear().down(SDLK_s).down(SDLK_w);
    moveFrame();
    EXPECT_EQ(g().run.playerY, 546);
    // Together with the frame above this makes 71 frames, longer than tier 1's jump of 64, so the
    // player is down again and has begun to count.
    for (int i = 0; i < 70; ++i) moveFrame();
    EXPECT_TRUE(g().run.ducking);
    EXPECT_FALSE(g().run.jumpAllowed);
    EXPECT_EQ(g().run.playerY, 560);
    EXPECT_LT(g().run.secretCountdown, 250);
    EXPECT_EQ(soundCount(Sound::jumpsm), 0u);

    // A normal contact fills it again.
    keys.clear();
    moveFrame();
    EXPECT_EQ(g().run.secretCountdown, 250);
}

}  // namespace
