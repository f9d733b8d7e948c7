#pragma once

#include <SDL/SDL.h>

#include <cstdint>

#include "app/KeyLatch.h"

struct GameState;

struct ResultState {
    char nameBuffer[6] = "     ";
    std::uint8_t nameCursor = 0;
    std::uint8_t newRecordRank = 1;
    KeyLatch digitLatches[10];
    KeyLatch letterLatches[26];
    KeyLatch backspaceLatch;
    bool endMusicStarted = false;
    bool nothingEnteredShown = false;
};

// The last step of a run frame: the name entry or the run-over screen once the time is up.
void resultStep(GameState& s, const Uint8* keys);
