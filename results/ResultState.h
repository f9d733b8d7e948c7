#pragma once

// What the result screens and the name entry keep from one pass to the
// next. The typed name, its cursor and the keys' latches carry over from one
// name entry to the next; a run's start resets only the tune and the pad's
// typing (prepareResults). The start values stand where the fields are
// declared.

#include <cstdint>

#include "core/KeyLatch.h"
#include "core/SavedFiles.h"

struct ResultState {
    char nameBuffer[nameLength + 1] = "     ";
    std::uint8_t nameCursor = 0;
    KeyLatch digitLatches[digitKeyCount];
    KeyLatch letterLatches[letterKeyCount];
    KeyLatch backspaceLatch;
    bool endMusicStarted = false;
    bool nothingEnteredShown = false;
    // A name typed on the gamepad: the character chosen for the place at
    // the marker, shown once the pad has been used in this name entry.
    std::uint8_t padChoice = 0;
    bool padTyping = false;
    KeyLatch padUpLatch, padDownLatch, padLeftLatch, padRightLatch;
};

// How a run ended: its score and, when that beats a records row, the row it
// takes (1 to 5).
struct RunResult {
    std::uint16_t score = 0;
    std::uint8_t rank = 1;
};
