#include "tests/support/RunFixture.h"

namespace {

class RunBonuses : public RunFixture {
protected:
    // An item of the given kind lying right on the player, not about to expire.
    void itemOnPlayer(int rollA, int rollB) {
        g().itemRollA = static_cast<std::uint8_t>(rollA);
        g().itemRollB = static_cast<std::uint8_t>(rollB);
        g().itemX = g().playerX;
        g().itemY = g().playerY;
        g().itemLifetime = 100;
    }
    void setScore(int score, int tier) {
        g().score = static_cast<std::uint16_t>(score);
        applyTier(g(), tier);
    }
    // The hazard waiting right on the player.
    void hazardOnPlayer() {
        g().hazardActive = false;
        g().hazardX = g().playerX;
        g().hazardY = g().playerY;
        g().hazardCountdown = 300;
    }
};

TEST_F(RunBonuses, TouchCountsTheObjectsFarEdgesButNotThePlayers) {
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
        EXPECT_EQ(touchesPlayer(g(), 300 + c.dx, g().playerY + c.dy), c.touches);
    }
}

TEST_F(RunBonuses, TwoRollsDecideKindEffectAndSound) {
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
        g().secondsLeft = 50;
        itemOnPlayer(c.rollA, c.rollB);
        const std::uint32_t coins = soundCount(Sound::coin), flowers = soundCount(Sound::flowerup);
        itemStep(g());
        EXPECT_EQ(g().score, 10 + c.points);
        EXPECT_EQ(g().secondsLeft, 50 + c.seconds);
        EXPECT_EQ(soundCount(Sound::coin) - coins, c.sound == Sound::coin ? 1u : 0u);
        EXPECT_EQ(soundCount(Sound::flowerup) - flowers, c.sound == Sound::flowerup ? 1u : 0u);
        // The next item is in place at once, away from the player, for a full life.
        EXPECT_FALSE(touchesPlayer(g(), g().itemX, g().itemY));
        EXPECT_EQ(g().itemLifetime, 175);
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
        g().score = static_cast<std::uint16_t>(c.score);
        g().tier2SoundPlayed = c.tier2Played;
        g().tier3SoundPlayed = c.tier3Played;
        itemOnPlayer(c.rollA, 3);
        const std::uint32_t before = soundCount(Sound::powerup);
        itemStep(g());
        EXPECT_EQ(g().playerSrc.w, c.size);
        EXPECT_EQ(soundCount(Sound::powerup) - before, c.powerups);
    }
}

TEST_F(RunBonuses, HitCostsTwoPointsAndShrinksByScore) {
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
        g().score = static_cast<std::uint16_t>(c.score);
        g().tier2SoundPlayed = g().tier3SoundPlayed = true;
        hazardOnPlayer();
        const std::uint32_t before = soundCount(Sound::powerdown);
        hazardStep(g());
        EXPECT_EQ(g().score, c.after);
        EXPECT_EQ(g().playerSrc.w, c.size);
        EXPECT_EQ(g().tier2SoundPlayed, c.tier2Flag);
        EXPECT_EQ(g().tier3SoundPlayed, c.tier3Flag);
        EXPECT_EQ(soundCount(Sound::powerdown) - before, 1u);
        EXPECT_FALSE(g().hazardActive);
        EXPECT_EQ(g().hazardX, 800);
        EXPECT_EQ(g().hazardCountdown, 400);
    }
}

TEST_F(RunBonuses, ShrunkPlayerSoundsPowerupAgainAtTheNextThreshold) {
    standAt(2, 300);
    g().score = 25;
    g().tier2SoundPlayed = true;
    hazardOnPlayer();
    hazardStep(g());
    ASSERT_EQ(g().score, 23);
    ASSERT_EQ(g().playerSrc.w, 16);
    g().hazardX = 800;
    itemOnPlayer(0, 4);
    const std::uint32_t before = soundCount(Sound::powerup);
    itemStep(g());
    EXPECT_EQ(g().score, 26);
    EXPECT_EQ(g().playerSrc.w, 32);
    EXPECT_EQ(soundCount(Sound::powerup) - before, 1u);
}

TEST_F(RunBonuses, HazardHeightsThatTouchStandingAndDuckingPlayers) {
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
        moveFrame();
        for (int i = 0; i < 4; ++i) {
            SCOPED_TRACE(testing::Message()
                         << "tier " << c.tier << (c.ducking ? " ducking " : " standing ") << heights[i]);
            EXPECT_EQ(touchesPlayer(g(), g().playerX, heights[i]), i < c.touching);
        }
    }
}

TEST_F(RunBonuses, HitDelaysTheNextLaunchByAFullCountdown) {
    standAt(1, 300);
    hazardOnPlayer();
    hazardStep(g());
    for (int i = 1; i < 400; ++i) {
        hazardStep(g());
        ASSERT_FALSE(g().hazardActive) << i;
        ASSERT_EQ(g().hazardX, 800);
    }
    hazardStep(g());
    EXPECT_TRUE(g().hazardActive);
    EXPECT_EQ(g().hazardX, g().hazardMovesLeft ? 797 : -13);
}

TEST_F(RunBonuses, HazardAtTheLeftEdgeTouchesUntilPastMinus16) {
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
        g().score = 7;
        g().hazardActive = c.active;
        g().hazardMovesLeft = true;
        g().hazardX = c.startX;
        g().hazardY = 548;
        g().hazardCountdown = 100;
        hazardStep(g());
        EXPECT_EQ(g().score, c.score);
    }
}

TEST_F(RunBonuses, ExpiringItemMovesAwayBeforeItCanBeCollected) {
    setScore(4, 1);
    itemOnPlayer(3, 3);
    g().itemLifetime = 1;
    itemStep(g());
    EXPECT_EQ(g().score, 4);
    EXPECT_EQ(g().itemLifetime, 175);
    EXPECT_FALSE(touchesPlayer(g(), g().itemX, g().itemY));
}

}  // namespace
