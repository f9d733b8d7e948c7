/*
 * Checks what items and hazards do to the score, the clock, the player's size and the sounds. A
 * test places an item or hazard relative to the player, calls itemStep or hazardStep directly, and
 * reads the result from the run state. Cases of one test share the same game, so they set again
 * the values that the previous step changed, and sounds are counted as differences.
 */
#include "tests/support/RunFixture.h"

namespace {

class RunBonuses : public RunFixture {
protected:
    // An item of the given kind lying right on the player, not about to expire.
    void itemOnPlayer(int rollA, int rollB) {
        g().run.itemRollA = static_cast<std::uint8_t>(rollA);
        g().run.itemRollB = static_cast<std::uint8_t>(rollB);
        g().run.itemX = g().run.playerX;
        g().run.itemY = g().run.playerY;
        g().run.itemLifetime = 100;
    }
    // Sets size and score independently of each other, so a test can start from a pair that play
    // might not reach.
    void setScore(int score, int tier) {
        g().run.score = static_cast<std::uint16_t>(score);
        applyTier(g().run, tier);
    }
    // The hazard waiting right on the player.
    void hazardOnPlayer() {
        // A waiting hazard can already touch the player. The countdown of 300 keeps it from
        // launching in the step under test, and differs from the 400 set by a hit, so the reset
        // can be seen.
        g().run.hazardActive = false;
        g().run.hazardX = g().run.playerX;
        g().run.hazardY = g().run.playerY;
        g().run.hazardCountdown = 300;
    }
};

TEST_F(RunBonuses, TouchCountsTheObjectsFarEdgesButNotThePlayers) {
    // dx and dy shift a 16-pixel object from the player's corner. At -16 its far edge lies on the
    // player's near edge and counts. At +16 it starts where a tier 1 player ends and does not
    // count. A tier 3 player is 48 wide, so there the limit is 47.
    struct Case {
        int tier;
        int dx, dy;
        bool touches;
    } cases[] = {
        {1, -16, 0, true}, {1, -17, 0, false}, {1, 15, 0, true},  {1, 16, 0, false},
        {1, 0, -16, true}, {1, 0, -17, false}, {1, 0, 15, true},  {1, 0, 16, false},
        {3, 47, 47, true}, {3, 48, 0, false},  {3, 0, 48, false}, {3, -16, -16, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.tier << " " << c.dx << "," << c.dy);
        standAt(c.tier, 300);
        EXPECT_EQ(touchesPlayer(g().run, 300 + c.dx, g().run.playerY + c.dy), c.touches);
    }
}

TEST_F(RunBonuses, TwoRollsDecideKindEffectAndSound) {
    // The first roll picks the effect: 0 and 5 give three points, 7 gives one, and 14 gives three
    // seconds and no points.
    struct Case {
        int rollA, rollB;
        int points, seconds;
        Sound sound;
    } cases[] = {
        {0, 5, 3, 0, Sound::coin},
        {0, 0, 3, 0, Sound::flowerup},  // a big item whose second roll is 0 sounds like a flower
        {7, 12, 1, 0, Sound::coin},
        {14, 0, 0, 3, Sound::flowerup},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rollA << "," << c.rollB);
        setScore(10, 1);
        g().run.secondsLeft = 50;
        itemOnPlayer(c.rollA, c.rollB);
        // The counters keep growing through the whole loop, so the test compares before and after.
        const std::uint32_t coins = soundCount(Sound::coin), flowers = soundCount(Sound::flowerup);
        itemStep(g(), g().run, g().scenery);
        EXPECT_EQ(g().run.score, 10 + c.points);
        EXPECT_EQ(g().run.secondsLeft, 50 + c.seconds);
        EXPECT_EQ(soundCount(Sound::coin) - coins, c.sound == Sound::coin ? 1u : 0u);
        EXPECT_EQ(soundCount(Sound::flowerup) - flowers, c.sound == Sound::flowerup ? 1u : 0u);
        // The next item is in place at once, away from the player, for a full life.
        EXPECT_FALSE(touchesPlayer(g().run, g().run.itemX, g().run.itemY));
        EXPECT_EQ(g().run.itemLifetime, 175);
    }
}

TEST_F(RunBonuses, ScoreThresholdsGrowThePlayerWithOnePowerup) {
    // clang-format off
    struct Case { int score, tier; bool tier2Played, tier3Played; int rollA; int size; unsigned powerups; } cases[] = {
        {24, 1, false, false, 5, 32, 1},
        {48, 2, true, false, 0, 48, 1},  // 51 at once: tier 3, one sound
        {25, 2, true, false, 5, 32, 0},  // already grown
        {22, 1, false, false, 5, 16, 0},
        {49, 2, true, true, 5, 48, 0},   // flag still set: grows without a sound
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.score);
        standAt(c.tier, 300);
        g().run.score = static_cast<std::uint16_t>(c.score);
        g().run.tier2SoundPlayed = c.tier2Played;
        g().run.tier3SoundPlayed = c.tier3Played;
        itemOnPlayer(c.rollA, 3);
        const std::uint32_t before = soundCount(Sound::powerup);
        itemStep(g(), g().run, g().scenery);
        EXPECT_EQ(g().run.playerSrc.w, c.size);
        EXPECT_EQ(soundCount(Sound::powerup) - before, c.powerups);
    }
}

TEST_F(RunBonuses, HitCostsTwoPointsAndShrinksByScore) {
    // A hit stops at zero: scores 1 and 0 both end at 0, where plain subtraction in the unsigned
    // score would wrap. 25 becomes 23 and shrinks the player, but 27 becomes 25 and keeps the
    // size. Shrinking clears the flag of the tier that was lost and leaves the other alone.
    struct Case {
        int score, tier;
        int after, size;
        bool tier2Flag, tier3Flag;
    } cases[] = {
        {25, 2, 23, 16, false, true}, {51, 3, 49, 32, true, false}, {50, 3, 48, 32, true, false},
        {27, 2, 25, 32, true, true},  {2, 1, 0, 16, true, true},    {1, 1, 0, 16, true, true},
        {0, 1, 0, 16, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.score);
        standAt(c.tier, 300);
        g().run.score = static_cast<std::uint16_t>(c.score);
        // Both flags start set, even for tier 1, so a flag cleared without a shrink would be
        // noticed.
        g().run.tier2SoundPlayed = g().run.tier3SoundPlayed = true;
        hazardOnPlayer();
        const std::uint32_t before = soundCount(Sound::powerdown);
        hazardStep(g(), g().run);
        EXPECT_EQ(g().run.score, c.after);
        EXPECT_EQ(g().run.playerSrc.w, c.size);
        EXPECT_EQ(g().run.tier2SoundPlayed, c.tier2Flag);
        EXPECT_EQ(g().run.tier3SoundPlayed, c.tier3Flag);
        EXPECT_EQ(soundCount(Sound::powerdown) - before, 1u);
        EXPECT_FALSE(g().run.hazardActive);
        EXPECT_EQ(g().run.hazardX, 800);
        EXPECT_EQ(g().run.hazardCountdown, 400);
    }
}

TEST_F(RunBonuses, ShrunkPlayerSoundsPowerupAgainAtTheNextThreshold) {
    standAt(2, 300);
    g().run.score = 25;
    g().run.tier2SoundPlayed = true;
    hazardOnPlayer();
    hazardStep(g(), g().run);
    ASSERT_EQ(g().run.score, 23);
    ASSERT_EQ(g().run.playerSrc.w, 16);
    g().run.hazardX = 800;
    // Three points take 23 to 26, past the threshold again. The sound plays because the hit
    // cleared the tier 2 flag.
    itemOnPlayer(0, 4);
    const std::uint32_t before = soundCount(Sound::powerup);
    itemStep(g(), g().run, g().scenery);
    EXPECT_EQ(g().run.score, 26);
    EXPECT_EQ(g().run.playerSrc.w, 32);
    EXPECT_EQ(soundCount(Sound::powerup) - before, 1u);
}

TEST_F(RunBonuses, HazardHeightsThatTouchStandingAndDuckingPlayers) {
    // Ordered from the lowest upwards in steps of 16, so "touches the first n" is enough to
    // describe a case. Ducking takes one height off tiers 2 and 3, while tier 1 still touches the
    // lowest.
    const int heights[] = {548, 532, 516, 500};
    struct Case {
        int tier;
        bool ducking;
        int touching;
    } cases[] = {
        // touching: how many of the heights, from the lowest, reach the player
        {1, false, 1}, {1, true, 1}, {2, false, 2}, {2, true, 1}, {3, false, 3}, {3, true, 2},
    };
    for (const Case& c : cases) {
        standAt(c.tier, 300);
        if (c.ducking)
            keys.clear().down(SDLK_s);
        else
            keys.clear();
        // The key has no effect on the player's shape until a frame of movement has been run.
        moveFrame();
        for (int i = 0; i < 4; ++i) {
            SCOPED_TRACE(testing::Message()
                         << "tier " << c.tier << (c.ducking ? " ducking " : " standing ") << heights[i]);
            EXPECT_EQ(touchesPlayer(g().run, g().run.playerX, heights[i]), i < c.touching);
        }
    }
}

TEST_F(RunBonuses, HitDelaysTheNextLaunchByAFullCountdown) {
    standAt(1, 300);
    hazardOnPlayer();
    hazardStep(g(), g().run);
    // The hit sets the countdown to 400, so 399 steps pass with the hazard parked at 800.
    for (int i = 1; i < 400; ++i) {
        hazardStep(g(), g().run);
        ASSERT_FALSE(g().run.hazardActive) << i;
        ASSERT_EQ(g().run.hazardX, 800);
    }
    hazardStep(g(), g().run);
    EXPECT_TRUE(g().run.hazardActive);
    // The launching step also moves the hazard by 3: from 800 to 797 when it goes left, or from
    // -16 to -13 when it goes right.
    EXPECT_EQ(g().run.hazardX, g().run.hazardMovesLeft ? 797 : -13);
}

TEST_F(RunBonuses, HazardAtTheLeftEdgeTouchesUntilPastMinus16) {
    // The player stands at x = 0, so a 16-pixel hazard at -16 still reaches it with its right
    // edge. Movement comes before the touch test: -13 becomes -16 and costs two points, -14
    // becomes -17 and costs nothing.
    struct Case {
        bool active;
        int startX;
        int score;
    } cases[] = {
        {false, -16, 5},  // waiting before the first launch: its right edge counts at x = 0
        {true, -13, 5},   // moves to -16
        {true, -14, 7},   // moves to -17
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.startX);
        standAt(1, 0);
        g().run.score = 7;
        g().run.hazardActive = c.active;
        g().run.hazardMovesLeft = true;
        g().run.hazardX = c.startX;
        g().run.hazardY = 548;
        g().run.hazardCountdown = 100;
        hazardStep(g(), g().run);
        EXPECT_EQ(g().run.score, c.score);
    }
}

TEST_F(RunBonuses, ExpiringItemMovesAwayBeforeItCanBeCollected) {
    setScore(4, 1);
    itemOnPlayer(3, 3);
    // One frame of life left: the step replaces the item first and tests for touch afterwards, so
    // the score stays 4 although the old item lay on the player.
    g().run.itemLifetime = 1;
    itemStep(g(), g().run, g().scenery);
    EXPECT_EQ(g().run.score, 4);
    EXPECT_EQ(g().run.itemLifetime, 175);
    EXPECT_FALSE(touchesPlayer(g().run, g().run.itemX, g().run.itemY));
}

}  // namespace
