#pragma once

#include <gtest/gtest.h>

#include "tests/support/Harness.h"

// A test fixture with the game started headless: `s` is the state, `keys`
// the scripted keyboard. Derived fixtures may pick another seed.
class HeadlessTest : public ::testing::Test {
protected:
    explicit HeadlessTest(unsigned seed = 1) : game(startHeadless(seed)), s(*game) {}
    ~HeadlessTest() override {
        game.reset();
        stopHeadless();
    }

    std::unique_ptr<GameState> game;
    GameState& s;
    Keys keys;
};
