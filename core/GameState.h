#pragma once

#include <SDL/SDL.h>

#include <cstdint>

#include "core/Assets.h"
#include "core/GamePaths.h"
#include "core/KeyLatch.h"
#include "core/PlayerTiers.h"
#include "core/Presentation.h"
#include "core/SavedFiles.h"
#include "core/Scenery.h"
#include "core/ScreenStates.h"
#include "core/Window.h"

// What the display answered when the game asked it for a video mode. Playing,
// the display itself answers and the session's recording notes each refused
// full screen; a replay shows in a window whatever the session asked for, and
// the display refuses the full screen where the recording says it did.
struct DisplayAnswers {
    bool replayed = false;
    bool refuseFullScreen = false;  // replayed: the answer to this pass's request
    bool none = false;              // replayed by the rules alone: no mode is ever set
    std::uint32_t refusals = 0;     // full screens refused so far
};

// The screens, of which one shows at a time.
enum class Screen : std::uint8_t { mainMenu, records, settings, controls, help, run, secretLocation };

// Where a run stands. A run left for the menus keeps its phase until the
// next one starts: left from the pause it stays paused, with its music.
enum class RunPhase : std::uint8_t { playing, paused, over, nameEntry };

// The screen showing and the run's phase, the menu cursors and latches, and
// the loop's bookkeeping.
struct ShellState {
    bool appRunning = true;
    Screen showing = Screen::mainMenu;
    RunPhase phase = RunPhase::playing;
    std::uint8_t menuCursor = 0;
    std::int8_t subCursor = 0;
    KeyLatch upLatch, downLatch, enterLatch, leftLatch, rightLatch;
    SDL_Surface* screen = nullptr;  // the video surface, SDL's own, or the stand-in below
    // Off, the passes leave the screen alone: every fill, blit and text render
    // does nothing, and everything else goes exactly as drawn. A replay that is
    // checked, or skipped up to the run it shows, goes at the speed of the rules.
    bool drawing = true;
    SurfaceHandle standInScreen;  // drawn into once the window is lost for good
    std::uint32_t videoFlags = SDL_DOUBLEBUF | SDL_ANYFORMAT;
    int videoDepth = 0;  // the depth start-up asked for; 0 is the desktop's
    DisplayAnswers display;
    Presentation presentation;  // how the frame reaches the screen
    bool windowLost = false;    // not even the window could be made again: status 1
    GamePaths paths;            // where the assets and the saved files are
    std::uint32_t frameStart = 0;
    // The screen (and run phase) the gamepad was last armed on, its controls
    // that may act there, and those held in the pass before.
    std::uint16_t padScreen = 0xFFFF;
    std::uint8_t padArmed = 0;
    std::uint8_t padLastHeld = 0;

    // The game's own names for where it stands.
    bool runActive() const { return showing == Screen::run; }
    bool secretActive() const { return showing == Screen::secretLocation; }
    bool paused() const { return phase == RunPhase::paused; }
    bool runOver() const { return phase == RunPhase::over || phase == RunPhase::nameEntry; }
    bool nameEntryActive() const { return phase == RunPhase::nameEntry; }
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
