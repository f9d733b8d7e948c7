// The page's passes on the browser's display frames: the desktop's 62.5
// passes a second whatever the display's rate, at most two a frame, and a
// stall's debt dropped rather than made up.

#include "web/PassClock.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr double desktopPassesASecond = 1000 / PassClock::passMs;

struct Frames {
    double hz;
    double jitterMs;  // each frame early or late by up to this, as browsers deliver them
};

// A minute of display frames after the pass that began pacing, each frame's
// passes checked against the limit; returns the passes made.
int minuteOfPasses(const Frames& frames, int& fewest, int& most) {
    PassClock clock;
    clock.restart(0);
    int passes = 0;
    fewest = PassClock::mostPassesAFrame;
    most = 0;
    for (int frame = 1; frame <= int(frames.hz * 60); ++frame) {
        const double jitter = frames.jitterMs * std::sin(frame * 2.39996);  // spread, not random
        const int owed = clock.owed(frame * 1000 / frames.hz + jitter);
        fewest = std::min(fewest, owed);
        most = std::max(most, owed);
        passes += owed;
    }
    return passes;
}

TEST(PassClock, MakesTheDesktopsPassesASecondAtEveryDisplayRate) {
    for (const Frames frames : {Frames{60, 0}, Frames{60, 1.5}, Frames{75, 0}, Frames{120, 0.5}, Frames{144, 0},
                                Frames{144, 0.5}, Frames{240, 0}, Frames{50, 0}}) {
        int fewest = 0, most = 0;
        const int passes = minuteOfPasses(frames, fewest, most);
        const double perSecond = passes / 60.0;
        EXPECT_NEAR(perSecond, desktopPassesASecond, desktopPassesASecond / 100)
            << frames.hz << " Hz, jitter " << frames.jitterMs << " ms";
        EXPECT_LE(most, PassClock::mostPassesAFrame) << frames.hz << " Hz";
        // Faster than the passes, a frame makes none or one; at 60 Hz every
        // frame shows a new pass.
        if (frames.hz > desktopPassesASecond) {
            EXPECT_EQ(most, 1) << frames.hz << " Hz";
        }
        if (frames.hz == 60 && frames.jitterMs == 0) {
            EXPECT_EQ(fewest, 1);
        }
    }
}

TEST(PassClock, OwesNothingBeforeTheNextPassIsDue) {
    PassClock clock;
    clock.restart(1000);
    EXPECT_EQ(clock.owed(1000), 0);
    EXPECT_EQ(clock.owed(1015.9), 0);
    EXPECT_EQ(clock.owed(1016), 1);
    EXPECT_EQ(clock.owed(1031.9), 0);
    EXPECT_EQ(clock.owed(1048), 2);  // the passes due at 1032 and 1048
}

TEST(PassClock, DropsTheDebtOfAStall) {
    // 60 Hz, then a second and a half without a frame (a hidden tab), then
    // 60 Hz again: two passes for the stall, then the usual pace from there.
    PassClock clock;
    clock.restart(0);
    double now = 0;
    for (int frame = 0; frame < 60; ++frame) clock.owed(now += 1000.0 / 60);
    now += 1500;
    EXPECT_EQ(clock.owed(now), 2);
    int passes = 0;
    for (int frame = 0; frame < 600; ++frame) passes += clock.owed(now += 1000.0 / 60);
    EXPECT_NEAR(passes, 10 * desktopPassesASecond, 1) << "ten seconds after the stall, none made up";
}

}  // namespace
