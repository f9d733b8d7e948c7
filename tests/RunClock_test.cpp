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
        g().run.itemRollA = static_cast<std::uint8_t>(c.rollA);
        g().run.itemRollB = static_cast<std::uint8_t>(c.rollB);
        g().run.itemX = g().run.playerX;
        g().run.itemY = g().run.playerY;
        frames(2);  // in the frame of the pickup the new text lies over the old
        EXPECT_TRUE(showsText(g(), c.score, 40, 40));
    }
}

TEST_F(RunClock, RunWithoutTimeBonusesLastsOnePlusNinetyTimesFiftyFrames) {
    frames(4500);
    EXPECT_FALSE(g().runOver());
    EXPECT_EQ(g().run.secondsLeft, 0);
    EXPECT_EQ(g().run.framesLeftInSecond, 1);
    frames(1);
    EXPECT_TRUE(g().runOver());
    // Stopped: the clock no longer counts.
    frames(20);
    EXPECT_EQ(g().run.secondsLeft, 0);
    EXPECT_EQ(g().run.framesLeftInSecond, 0);
}

class RunClockBonus : public RunClock {
protected:
    // A flower lying on the player, who stands on the ground after the first frame.
    void flowerOnPlayer() {
        g().run.itemRollA = 4;
        g().run.itemRollB = 0;
        g().run.itemX = g().run.playerX;
        g().run.itemY = g().run.playerY;
    }
};

TEST_F(RunClockBonus, TimeBonusAtZeroKeepsTheRunGoing) {
    frames(1);
    g().run.secondsLeft = 0;
    g().run.framesLeftInSecond = 1;
    flowerOnPlayer();
    frames(1);  // shows 0.0, then the flower adds three seconds
    EXPECT_FALSE(g().runOver());
    EXPECT_EQ(g().run.secondsLeft, 3);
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
        g().run.secondsLeft = 5;
        g().run.framesLeftInSecond = static_cast<std::uint8_t>(c.framesLeft);
        flowerOnPlayer();
        frames(1);
        ASSERT_EQ(g().run.secondsLeft, 8);
        frames(1);
        EXPECT_TRUE(timeShown(c.next));
    }
}

// The time-over step on the run's own slice and a table, with nothing drawn:
// no window, no font.
TEST(TimeOver, TheFinalScoreTakesTheFirstRowItBeatsOutright) {
    Stage undrawn;
    undrawn.drawing = false;
    RecordTable zeros;
    for (Record& row : zeros.rows) row.score = 0;
    struct Case {
        int score;
        RecordTable table;
        int rank;  // 0: no record
    } cases[] = {
        {25, RecordTable{}, 2}, {26, RecordTable{}, 1}, {1000, RecordTable{}, 1}, {6, RecordTable{}, 5},
        {5, RecordTable{}, 0},  {0, RecordTable{}, 0},  {15, RecordTable{}, 4},   {0, zeros, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.score);
        RunState run;
        run.score = static_cast<std::uint16_t>(c.score);
        run.newRecordRank = 3;
        RunPhase phase = RunPhase::playing;
        timeOverStep(undrawn, run, phase, c.table);
        EXPECT_EQ(phase, c.rank ? RunPhase::nameEntry : RunPhase::over);
        EXPECT_EQ(run.newRecordRank, c.rank ? c.rank : 3);  // kept without a record
    }
}

}  // namespace
