#pragma once

#include <SDL/SDL.h>

#include <cstdint>

#include "app/GamePaths.h"
#include "app/SavedFiles.h"

struct GameState;
class SessionRecorder;

// What a replay hands start-up from its recording in place of what this
// machine holds: the saved files' texts, taken instead of the files, and
// whether the display refused the full screen.
struct ReplayedStart {
    SavedFileTexts texts;
    bool fullScreenRefused = false;
};

struct StartOptions {
    unsigned seed = 0;  // main passes the calendar time
    int depth = 0;      // 0: the desktop's depth; tests ask for 32 bits
    GamePaths paths;    // where the assets and the saved files are
    bool windowed = false;  // a window even when the saved setting asks for the full screen
    const ReplayedStart* replay = nullptr;  // playing a replay: its session's start
};

// Everything from seeding the random numbers to the record texts. Throws StartupError naming what could not be opened.
void startUp(GameState& s, const StartOptions& options);

// Sets the 800 x 600 video mode with videoFlags at the depth start-up asked
// for; every later pass draws into the surface it gives. A full screen the
// display refuses falls back to the window, with the setting switched off
// and one line said. False, with no screen, only when not even the window
// can be made. A replay's display answers as recorded (DisplayAnswers).
bool setVideoMode(GameState& s);

// Sets the mode again during play, as setVideoMode. Should not even the
// window come back, the game ends as if the window were closed, saved files
// and all, with status 1; its last pass draws into an off-screen stand-in.
void resetVideoMode(GameState& s);

// Takes at most one event, polling in a run or the
// secret location and waiting otherwise; a window close ends the loop.
void takeEvent(GameState& s);

// Hands the pass to the run, the secret location or the menus.
void dispatchPass(GameState& s, const Uint8* keys);

// The same with the session's recording at its seam: the keys the pass reads
// and its event before, what it did after.
void recordedPass(GameState& s, SessionRecorder& recorder, const Uint8* keys);

// Milliseconds to sleep so that a pass begun at frameStart lasts 16 ms,
// read at `now`; the tick counter may have wrapped in between.
std::uint32_t frameSleep(std::uint32_t frameStart, std::uint32_t now);

// Writes the saved files and shuts the libraries down. Returns the exit
// status: 1 if a file could not be saved or the window was lost, else 0.
int shutDown(GameState& s);

// Ends the mixer, the fonts and SDL, in this order.
void closeLibraries();

// Sleeps for the rest of the 16 ms, if any is left.
void capFrame(std::uint32_t frameStart);

// Passes until the window is closed or "ВЫХОД" is chosen, each one recorded.
void runMainLoop(GameState& s, SessionRecorder& recorder);
