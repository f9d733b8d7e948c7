#pragma once

// How start-up is to begin the game: played, watched from a replay, or
// driven by the tests.

#include "core/GamePaths.h"
#include "core/SavedFiles.h"

// What a replay hands start-up from its recording in place of what this
// machine holds: the saved files' texts, taken instead of the files, and
// whether the display refused the full screen.
struct ReplayedStart {
    SavedFileTexts texts;
    bool fullScreenRefused = false;
};

struct StartOptions {
    unsigned seed = 0;                      // main passes the calendar time
    int depth = 0;                          // 0: the desktop's depth; tests ask for 32 bits
    GamePaths paths{};                      // where the assets and the saved files are
    bool windowed = false;                  // a window even when the saved setting asks for the full screen
    int scale = 0;                          // the window's whole-number scale; 0 chooses it for the desktop
    const ReplayedStart* replay = nullptr;  // playing a replay: its session's start
};
