#pragma once

#include <SDL/SDL_keysym.h>

// Turns a held key into one action per press: the action fires on the first
// pass that sees the key down, and not again until a pass has seen it up.
struct KeyLatch {
    bool set = false;

    // Applies the latch rule for this pass; true when the action should run.
    bool press(bool down) {
        if (!down) {
            set = false;
            return false;
        }
        if (set) return false;
        set = true;
        return true;
    }
};

// The digit keys SDLK_0..SDLK_9 and the letter keys SDLK_a..SDLK_z, each a
// run of consecutive codes.
constexpr int digitKeyCount = SDLK_9 - SDLK_0 + 1, letterKeyCount = SDLK_z - SDLK_a + 1;
