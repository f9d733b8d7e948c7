#include "tests/support/RunFixture.h"
#include "tests/support/ScreenCheck.h"

namespace {

class RunClock : public RunFixture {
protected:
    // The time text drawn at its place at the top right, by pixels.
    bool timeShown(const char* text) { return showsText(g(), text, 680, 40); }
};

TEST_F(RunClock, ShowsNinetyForOneFrameThenEachTenthForFiveFramesThenZeroUntilTheRunIsLeft) {
    struct Case {
        int fromFrame, toFrame;
        const char* text;
    } cases[] = {
        {1, 1, "90.0"},   {2, 6, "89.9"},      {7, 11, "89.8"},     {47, 51, "89.0"},
        {52, 56, "88.9"}, {4002, 4006, "9.9"}, {4497, 4520, "0.0"},
    };
    // The player stands still, out of every bonus's way, so nothing adds time.
    for (int frame = 1; frame <= 4520; ++frame) {
        frames(1);
        for (const Case& c : cases) {
            if (frame >= c.fromFrame && frame <= c.toFrame) {
                ASSERT_TRUE(timeShown(c.text)) << "frame " << frame;
            }
            if (frame == c.toFrame + 1) {
                ASSERT_FALSE(timeShown(c.text)) << "frame " << frame;
            }
        }
    }
    EXPECT_TRUE(g().runOver()) << "from frame 4502 on only the time-over step draws the time";
}

TEST_F(RunClock, HudShowsItsLabelsAndTheScoreFromTheFirstFrameAndAfterEveryChange) {
    frames(1);
    EXPECT_TRUE(showsText(g(), "ОЧКИ", 40, 20));
    EXPECT_TRUE(showsText(g(), "ВРЕМЯ", 680, 20));
    EXPECT_TRUE(showsText(g(), "0", 40, 40));
    struct Case {
        int rollA, rollB;
        const char* score;
    } cases[] = {
        {2, 5, "1"},  // a 1-point bonus
        {0, 5, "4"},  // a 3-point bonus
    };
    for (const Case& c : cases) {
        g().itemRollA = static_cast<std::uint8_t>(c.rollA);
        g().itemRollB = static_cast<std::uint8_t>(c.rollB);
        g().itemX = g().playerX;
        g().itemY = g().playerY;
        frames(2);  // in the frame of the pickup the new text lies over the old
        EXPECT_TRUE(showsText(g(), c.score, 40, 40));
    }
}

TEST_F(RunClock, RunWithoutTimeBonusesLastsOnePlusNinetyTimesFiftyFrames) {
    frames(4500);
    EXPECT_FALSE(g().runOver());
    EXPECT_EQ(g().secondsLeft, 0);
    EXPECT_EQ(g().framesLeftInSecond, 1);
    frames(1);
    EXPECT_TRUE(g().runOver());
    // Stopped: the clock no longer counts.
    frames(20);
    EXPECT_EQ(g().secondsLeft, 0);
    EXPECT_EQ(g().framesLeftInSecond, 0);
}

class RunClockBonus : public RunClock {
protected:
    // A flower lying on the player, who stands on the ground after the first frame.
    void flowerOnPlayer() {
        g().itemRollA = 4;
        g().itemRollB = 0;
        g().itemX = g().playerX;
        g().itemY = g().playerY;
    }
};

TEST_F(RunClockBonus, TimeBonusAtZeroKeepsTheRunGoing) {
    frames(1);
    g().secondsLeft = 0;
    g().framesLeftInSecond = 1;
    flowerOnPlayer();
    frames(1);  // shows 0.0, then the flower adds three seconds
    EXPECT_FALSE(g().runOver());
    EXPECT_EQ(g().secondsLeft, 3);
    frames(1);
    EXPECT_TRUE(timeShown("2.9"));
}

TEST_F(RunClockBonus, TimeBonusShowsFromTheNextFrame) {
    struct Case {
        int framesLeft;
        const char* next;
    } cases[] = {
        {20, "8.3"},  // collected while 5.3 is shown
        {16, "8.2"},  // the tenth changes as it shows
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.framesLeft);
        frames(1);
        g().secondsLeft = 5;
        g().framesLeftInSecond = static_cast<std::uint8_t>(c.framesLeft);
        flowerOnPlayer();
        frames(1);
        ASSERT_EQ(g().secondsLeft, 8);
        frames(1);
        EXPECT_TRUE(timeShown(c.next));
    }
}

TEST_F(RunClock, FinalScoreTakesTheFirstRecordItBeatsOutright) {
    struct Case {
        int score;
        bool record;
        int rank;
    } cases[] = {
        {25, true, 2}, {26, true, 1}, {1000, true, 1}, {6, true, 5}, {5, false, 0}, {0, false, 0}, {15, true, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.score);
        g().score = static_cast<std::uint16_t>(c.score);
        g().newRecordRank = 3;
        timeOverStep(g());
        EXPECT_TRUE(g().runOver());
        EXPECT_EQ(g().nameEntryActive(), c.record);
        EXPECT_EQ(g().newRecordRank, c.record ? c.rank : 3);  // kept without a record
    }
}

TEST_F(RunClock, ScoreZeroNeverBeatsATableOfZeros) {
    for (Record& row : g().records.rows) row.score = 0;
    g().score = 0;
    timeOverStep(g());
    EXPECT_FALSE(g().nameEntryActive());
}

}  // namespace
