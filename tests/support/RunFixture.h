#pragma once

// A headless game with a run just started from a fixed seed, and the small
// moves the run tests share.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "app/GameState.h"
#include "tests/support/Harness.h"

class RunFixture : public ::testing::Test {
protected:
    std::unique_ptr<GameState> game;
    Keys keys;

    void SetUp() override {
        game = startHeadless(7);
        enterScreen(*game, Screen::run);
    }
    void TearDown() override {
        game.reset();
        stopHeadless();
    }

    GameState& g() { return *game; }

    // Whole passes of the main loop, as the player sees them.
    void frames(int n) {
        for (int i = 0; i < n; ++i) pass(*game, keys);
    }

    // Only the player's part of a frame: input and movement, then bounds and
    // ground, so that bonuses and the hazard cannot interfere.
    void moveFrame() {
        movePlayer(*game, game->run, game->bindings, askedBy(*game, keys));
        boundsAndGround(game->run);
    }

    // The player standing on the ground at x, at rest, in the given tier.
    void standAt(int tier, int x) {
        applyTier(game->run, tier);
        game->run.playerX = static_cast<std::int16_t>(x);
        game->run.playerY = static_cast<std::int16_t>(568 - game->run.playerSrc.h);
        game->run.leftMomentum = game->run.rightMomentum = 0.0f;
        game->run.onGround = game->run.jumpAllowed = true;
        game->run.ducking = game->run.jumpHeld = game->run.downHeld = false;
    }

    // Every pixel of the screen, row by row, as 0xRRGGBB.
    std::vector<std::uint32_t> screenPixels() const {
        std::vector<std::uint32_t> pixels;
        pixels.reserve(800 * 600);
        for (int y = 0; y < 600; ++y)
            for (int x = 0; x < 800; ++x) pixels.push_back(pixelAt(game->screen, x, y));
        return pixels;
    }

    // The smallest rectangle holding every pixel that differs between two
    // screens; w = 0 when none does.
    static SDL_Rect changedArea(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b) {
        int left = 800, top = 600, right = -1, bottom = -1;
        for (int y = 0; y < 600; ++y)
            for (int x = 0; x < 800; ++x)
                if (a[y * 800 + x] != b[y * 800 + x]) {
                    left = std::min(left, x), right = std::max(right, x);
                    top = std::min(top, y), bottom = std::max(bottom, y);
                }
        if (right < 0) return SDL_Rect{0, 0, 0, 0};
        return SDL_Rect{static_cast<Sint16>(left), static_cast<Sint16>(top), static_cast<Uint16>(right - left + 1),
                        static_cast<Uint16>(bottom - top + 1)};
    }

    std::uint32_t soundCount(Sound sound) const { return game->sounds.started[static_cast<int>(sound)]; }
};
