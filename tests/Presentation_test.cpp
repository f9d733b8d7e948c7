// The game on a desktop larger than its 800 x 600 frame: the window enlarged
// by a whole number and the full screen at the largest whole number that
// fits, every pixel of the frame an N x N block of SDL's video surface.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>

#include "app/GameState.h"
#include "core/Presentation.h"
#include "core/VideoMode.h"
#include "tests/support/Harness.h"
#include "tests/support/ScreenCheck.h"

TEST(Presentation, ScalesChosenForTheDesktop) {
    struct Case {
        DesktopSize desktop;
        int window, fullScreen;
    };
    const Case table[] = {
        {{0, 0}, 1, 0},  // unknown, as on SDL's dummy driver
        {{640, 480}, 1, 0},   {{1024, 768}, 1, 1},
        {{1920, 1080}, 1, 1}, {{1920, 1200}, 1, 2},  // a x2 window would leave no room for its title bar and the panels
        {{2560, 1440}, 2, 2}, {{2560, 1600}, 2, 2},
        {{3840, 2160}, 3, 3}, {{5120, 2880}, 4, 4},
    };
    for (const Case& c : table) {
        SCOPED_TRACE(std::to_string(c.desktop.width) + "x" + std::to_string(c.desktop.height));
        EXPECT_EQ(defaultWindowScale(c.desktop), c.window);
        EXPECT_EQ(fullScreenScale(c.desktop), c.fullScreen);
    }
}

namespace {

// Whether every pixel of the video surface is the frame's pixel whose N x N
// block covers it, and black outside the frame's place.
::testing::AssertionResult showsFrameEnlarged(SDL_Surface* frame, SDL_Surface* video, const FramePlacement& at) {
    for (int y = 0; y < video->h; ++y)
        for (int x = 0; x < video->w; ++x) {
            const int fx = (x - at.x) / at.scale, fy = (y - at.y) / at.scale;
            const bool inFrame = x >= at.x && y >= at.y && fx < frame->w && fy < frame->h;
            const std::uint32_t expected = inFrame ? pixelAt(frame, fx, fy) : 0;
            if (pixelAt(video, x, y) != expected)
                return ::testing::AssertionFailure()
                       << hex(pixelAt(video, x, y)) << " at " << x << "," << y << " instead of " << hex(expected);
        }
    return ::testing::AssertionSuccess();
}

}  // namespace

// Headless on SDL's dummy driver, given the desktop that driver cannot tell:
// the mode asked for, where the frame stands on it, and every pixel there.
TEST(Presentation, TheFrameShowsEnlargedInTheWindowAndCentredOnTheFullScreen) {
    struct Case {
        const char* what;
        DesktopSize desktop;
        int windowScale, depth;
        bool fullScreen;
        FramePlacement placement;
    };
    const Case table[] = {
        {"window x1", {2560, 1440}, 1, 32, false, {800, 600, 0, 0, 1}},
        {"window x2", {2560, 1440}, 2, 32, false, {1600, 1200, 0, 0, 2}},
        {"window x3, 16 bits", {3840, 2160}, 3, 16, false, {2400, 1800, 0, 0, 3}},
        {"window x2, 24 bits", {2560, 1440}, 2, 24, false, {1600, 1200, 0, 0, 2}},
        {"full screen 1024 x 768", {1024, 768}, 1, 32, true, {1024, 768, 112, 84, 1}},
        {"full screen 1920 x 1200", {1920, 1200}, 1, 32, true, {1920, 1200, 160, 0, 2}},
        {"full screen 2560 x 1440", {2560, 1440}, 2, 32, true, {2560, 1440, 480, 120, 2}},
        {"full screen 640 x 480: the frame's own size", {640, 480}, 1, 32, true, {800, 600, 0, 0, 1}},
    };
    for (const Case& c : table) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<GameState> s = startHeadless();
        ASSERT_EQ(s->screen, SDL_GetVideoSurface()) << "the desktop unknown, the frame is the video surface";
        s->presentation.desktop = c.desktop;
        s->presentation.windowScale = c.windowScale;
        s->videoDepth = c.depth;
        if (c.fullScreen) s->videoFlags |= SDL_FULLSCREEN;
        resetVideoMode(*s, *s, s->settings);
        SDL_Surface* video = SDL_GetVideoSurface();
        ASSERT_TRUE(video);
        EXPECT_EQ(video->w, c.placement.videoWidth);
        EXPECT_EQ(video->h, c.placement.videoHeight);
        const FramePlacement& at = s->presentation.placement;
        EXPECT_EQ(std::tie(at.x, at.y, at.scale), std::tie(c.placement.x, c.placement.y, c.placement.scale));
        ASSERT_EQ(s->screen->w, 800);
        ASSERT_EQ(s->screen->h, 600);
        EXPECT_EQ(s->screen == video, video->w == 800 && video->h == 600);
        Keys keys;
        tap(*s, keys, SDLK_DOWN);  // the main menu, drawn into the frame
        showFrame(*s, s->screen);
        EXPECT_TRUE(showsFrameEnlarged(s->screen, video, at));
        s.reset();
        stopHeadless();
    }
}
