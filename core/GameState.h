#pragma once

#include <SDL/SDL.h>

#include <cstdint>

#include "core/Assets.h"
#include "core/GamePaths.h"
#include "core/KeyLatch.h"
#include "core/PlayerTiers.h"
#include "core/SavedFiles.h"
#include "core/Scenery.h"
#include "core/ScreenStates.h"

// The window, or the full screen, is always this size.
constexpr int windowWidth = 800, windowHeight = 600;

// What the display answered when the game asked it for a video mode. Playing,
// the display itself answers and the session's recording notes each refused
// full screen; a replay shows in a window whatever the session asked for, and
// the display refuses the full screen where the recording says it did.
struct DisplayAnswers {
    bool replayed = false;
    bool refuseFullScreen = false;  // replayed: the answer to this pass's request
    std::uint32_t refusals = 0;     // full screens refused so far
};

// The mode and screen flags, the menu cursors and latches, and the loop's
// bookkeeping.
struct ShellState {
    bool appRunning = true;
    bool runActive = false;
    bool paused = false;
    bool runOver = false;
    bool nameEntryActive = false;
    bool secretActive = false;
    bool helpOpen = false, recordsOpen = false, settingsOpen = false, controlsOpen = false;
    std::uint8_t menuCursor = 0;
    std::int8_t subCursor = 0;
    KeyLatch upLatch, downLatch, enterLatch, leftLatch, rightLatch;
    SDL_Surface* screen = nullptr;
    std::uint32_t videoFlags = SDL_DOUBLEBUF | SDL_ANYFORMAT;
    int videoDepth = 0;  // the depth start-up asked for; 0 is the desktop's
    DisplayAnswers display;
    bool windowLost = false;  // not even the window could be made again: status 1
    GamePaths paths;     // where the assets and the saved files are
    std::uint32_t frameStart = 0;
    SDL_Event event{};
    Uint8* keystate = nullptr;
};

// The one record of all run-time state, made by main and kept until it
// returns. Each slice belongs to the part of the game that owns its fields;
// the start values stand where the fields are declared.
struct GameState : ShellState,
                   Assets,
                   SavedState,
                   SceneryState,
                   RunState,
                   PlayerState,
                   BonusState,
                   ClockState,
                   PauseState,
                   ControlsState,
                   ResultState,
                   SecretState {};
