#pragma once

// The one record of all run-time state, made by main and kept until it
// returns. The program's own part (where the game stands, the window, the
// pad's gate, the paths), what every screen shares (the stage) and the saved
// files stand flat in it; each screen's slice is declared beside that
// screen's code and kept here under its name. The start values stand where
// the fields are declared.

#include <cstdint>

#include "core/GamePaths.h"
#include "core/KeyLatch.h"
#include "core/PadGate.h"
#include "core/SavedFiles.h"
#include "core/Scenery.h"
#include "core/Screens.h"
#include "core/Stage.h"
#include "core/VideoMode.h"
#include "menus/MenuState.h"
#include "results/ResultState.h"
#include "run/RunState.h"
#include "secret/SecretState.h"

// Where the game stands, the window, and the loop's bookkeeping.
struct ShellState : Where, Video {
    bool appRunning = true;
    // Return in the menus; the name entry reads Space through it, so it
    // carries from screen to screen.
    KeyLatch enterLatch;
    GamePaths paths;  // where the assets and the saved files are
    std::uint32_t frameStart = 0;
    PadGate padGate;

    // The game's own names for where it stands.
    bool runActive() const { return showing == Screen::run; }
    bool secretActive() const { return showing == Screen::secretLocation; }
    bool paused() const { return phase == RunPhase::paused; }
    bool runOver() const { return ::runOver(phase); }
    bool nameEntryActive() const { return phase == RunPhase::nameEntry; }
    Where where() const { return *this; }
};

struct GameState : ShellState, Stage, SavedState {
    SceneryState scenery;
    RunState run;
    MenuState menus;
    ResultState results;
    SecretState secret;

    Stage& stage() { return *this; }
    SavedState& saved() { return *this; }
    Video& video() { return *this; }
};
