/*
 * Checks a run's ground, clouds, animation counters and sky against exact numbers. The drift tests
 * compare pixels: cloudAlone draws the expected picture and returns its pixels, then the same
 * screen is blackened for driftClouds, so the expected pixels have to be taken first. loneCloud
 * parks the other nine clouds so that just one can differ. The animation counters are stepped
 * directly in one test and through whole passes in another.
 */
#include <cmath>
#include <set>

#include "tests/support/RunFixture.h"

namespace {

class RunScenery : public RunFixture {
protected:
    int cloudW() { return picture(g(), Picture::clouds)->w; }

    // Only cloud 0 can show: the others rest just outside on the right.
    void loneCloud(float x, float speed) {
        // At x 800 a cloud starts one column past the last visible one, 799, and speed 0 keeps it
        // there. Cloud 0 is set after the loop because the loop parks it too.
        for (int i = 0; i < 10; ++i) {
            g().scenery.cloudX[i] = 800.0f;
            g().scenery.cloudSpeed[i] = 0.0f;
        }
        g().scenery.cloudX[0] = x;
        g().scenery.cloudSpeed[0] = speed;
    }

    void blackScreen() { SDL_FillRect(g().screen, nullptr, 0); }

    // The screen with nothing but one cloud picture at (x, 66).
    std::vector<std::uint32_t> cloudAlone(int x) {
        blackScreen();
        drawPicture(g(), Picture::clouds, x, 66);
        return screenPixels();
    }
};

TEST_F(RunScenery, LayoutPutsGroundGrassAndHillsInPlace) {
    // Sets drop duplicates, so 50 distinct multiples of 16 from 0 to 784 can only be a row without
    // gaps: 784 / 16 + 1 = 50.
    std::set<int> lower, upper;
    for (int i = 0; i < 100; ++i) {
        const SDL_Rect& r = g().scenery.groundTiles[i];
        ASSERT_EQ(r.y, i < 50 ? 584 : 568) << i;  // the lower row comes first
        (i < 50 ? lower : upper).insert(r.x);
    }
    for (const std::set<int>* row : {&lower, &upper}) {
        ASSERT_EQ(row->size(), 50u);
        EXPECT_EQ(*row->begin(), 0);
        EXPECT_EQ(*row->rbegin(), 784);
        for (int x : *row) EXPECT_EQ(x % 16, 0);
    }
    const int grassX[] = {168, 296, 424, 552};
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(g().scenery.grassTufts[k].x, grassX[k]);
        EXPECT_EQ(g().scenery.grassTufts[k].y, 552);
    }
    EXPECT_EQ(g().scenery.hills[0].x, 0);
    EXPECT_EQ(g().scenery.hills[1].x, 720);
    EXPECT_EQ(g().scenery.hills[0].y, 536);
    EXPECT_EQ(g().scenery.hills[1].y, 536);
}

TEST_F(RunScenery, CloudSpeedsAreDrawnFromTheirTwoSets) {
    const std::set<float> speedsA = {1.0f, static_cast<float>(2.0 / 3), 0.5f};
    const std::set<float> speedsB = {static_cast<float>(2.0 * (1 - 1.0 / 3)), 1.5f};
    std::set<float> seenA, seenB;
    // Equal sets mean that no other speed turned up and that each listed one was drawn at least
    // once, so there must be enough seeds to reach them all.
    for (unsigned seed = 1; seed <= 40; ++seed) {
        std::srand(seed);
        drawCloudSpeeds(g().scenery);
        seenA.insert(g().scenery.cloudSpeedA);
        seenB.insert(g().scenery.cloudSpeedB);
    }
    EXPECT_EQ(seenA, speedsA);
    EXPECT_EQ(seenB, speedsB);
}

TEST_F(RunScenery, RunStartPutsEveryCloudInsideWithSlowerFirstOfEachRow) {
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(g().scenery.cloudSpeed[i], i % 2 == 0 ? g().scenery.cloudSpeedA : g().scenery.cloudSpeedB) << i;
        EXPECT_GE(g().scenery.cloudX[i], 0.0f);
        EXPECT_LT(g().scenery.cloudX[i], static_cast<float>(800 - cloudW()));
        EXPECT_EQ(g().scenery.cloudX[i], std::floor(g().scenery.cloudX[i]));
    }
}

TEST_F(RunScenery, DriftWrapsAtTheLeftAndDrawsTruncated) {
    const float w = static_cast<float>(cloudW());
    // The cloud moves first, then wraps, then is drawn with its fraction cut off towards zero:
    // -3.7 is drawn at -3, where rounding down would give -4.
    struct Case {
        float x, speed;
        float after;
        int drawnX;
    } cases[] = {
        {-w + 0.5f, 0.5f, 800.0f, 800},              // exactly -W: back in from the right at once
        {-w + 1.0f, 0.5f, -w + 0.5f, 1 - cloudW()},  // only its rightmost column still shows
        {-3.7f, 0.0f, -3.7f, -3},
        {100.0f, 0.5f, 99.5f, 99},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        const auto expected = cloudAlone(c.drawnX);
        loneCloud(c.x, c.speed);
        blackScreen();
        driftClouds(g(), g().scenery);
        EXPECT_EQ(g().scenery.cloudX[0], c.after);
        EXPECT_TRUE(screenPixels() == expected);
    }
}

TEST_F(RunScenery, SlowestCloudMovesOnePixelEverySecondPass) {
    loneCloud(300.0f, 0.5f);
    // From 300 the position runs 299.5, 299, 298.5, 298, 297.5, and cutting the fraction gives
    // these columns.
    const int drawn[] = {299, 299, 298, 298, 297};
    for (int x : drawn) {
        const auto expected = cloudAlone(x);
        blackScreen();
        driftClouds(g(), g().scenery);
        EXPECT_TRUE(screenPixels() == expected) << x;
    }
}

TEST_F(RunScenery, ScatterDrivesCloudsApartUntilJustOutside) {
    const float w = static_cast<float>(cloudW());
    // 400 goes left and 400.5 goes right, so the middle itself counts as left. The step is 2 here
    // although the drift speed is 0.5, and it is cut short at the edges: -W + 1 stops at -W, 799
    // at 800.
    struct Case {
        float x;
        float after;
    } cases[] = {
        {400.0f, 398.0f}, {400.5f, 402.5f}, {-w + 1.0f, -w}, {-w, -w}, {799.0f, 800.0f}, {800.0f, 800.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        loneCloud(c.x, 0.5f);
        scatterClouds(g(), g().scenery);
        EXPECT_EQ(g().scenery.cloudX[0], c.after);
        scatterClouds(g(), g().scenery);
        if (c.after <= -w || c.after >= 800.0f) {
            EXPECT_EQ(g().scenery.cloudX[0], c.after);  // and stays there
        }
    }
}

TEST_F(RunScenery, AnimationCyclesHoldEachFrameForTheirStepCount) {
    const std::uint8_t cycle[] = {0, 1, 2, 1};
    // Everything starts from zero so that k is the number of steps taken. The player's frame
    // becomes 1, 2, 1 and 0 on steps 10, 20, 30 and 40; the flower's goes through the same cycle
    // in half the steps.
    g().scenery.playerAnimTick = g().scenery.playerAnimPhase = g().scenery.playerFrame = 0;
    g().scenery.flowerAnimTick = g().scenery.flowerAnimPhase = g().scenery.flowerFrame = 0;
    for (int k = 1; k <= 100; ++k) {
        stepPlayerAnimation(g().scenery);
        stepFlowerAnimation(g().scenery);
        ASSERT_EQ(g().scenery.playerFrame, cycle[(k / 10) % 4]) << k;
        ASSERT_EQ(g().scenery.flowerFrame, cycle[(k / 5) % 4]) << k;
    }
}

TEST_F(RunScenery, FirstPictureChangeComesInTheTenthPass) {
    // Ties one pass to one animation step: with two steps a pass, frame 1 would already show on
    // pass 5.
    frames(9);
    EXPECT_EQ(g().scenery.playerFrame, 0);
    frames(1);
    EXPECT_EQ(g().scenery.playerFrame, 1);
}

TEST_F(RunScenery, NightRunStartsUnderABlackSky) {
    struct Case {
        bool night;
        std::uint32_t sky;
    } cases[] = {{true, 0x000000}, {false, 0x5C94FC}};
    for (const Case& c : cases) {
        g().scenery.nightMode = c.night;
        enterScreen(g(), Screen::run);
        frames(1);
        EXPECT_EQ(pixelAt(g().screen, 10, 10), c.sky);
    }
}

}  // namespace
