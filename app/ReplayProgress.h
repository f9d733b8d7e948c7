#pragma once

// What the window shows while a replay goes through the passes before the
// run it shows, unseen and as fast as they go: a caption and a bar that fills
// as they pass, in the game's font and colours on the menus' sky.

#include <cstdint>

#include "core/TextSprite.h"

struct GameState;

class ReplayProgress {
public:
    // Renders the caption; the state must have its fonts, and drawing on.
    explicit ReplayProgress(const GameState& s);

    // Whether it is time to show the progress again: a few times a second,
    // so that showing it costs the passes next to nothing.
    bool due() const;

    // Draws `done` of `total` passes on the screen and flips it.
    void show(GameState& s, std::uint32_t done, std::uint32_t total);

private:
    TextSprite caption;
    std::uint32_t shownAt = 0;
    bool shown = false;
};
