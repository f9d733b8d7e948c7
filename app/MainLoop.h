#pragma once

#include <SDL/SDL.h>

#include <cstdint>

struct GameState;

struct StartOptions {
    unsigned seed = 0;  // main passes the calendar time
    int depth = 0;      // 0: the desktop's depth; tests ask for 32 bits
};

// Everything from seeding the random numbers to the record texts. Throws StartupError naming what could not be opened.
void startUp(GameState& s, const StartOptions& options);

// Sets the 800 x 600 video mode with videoFlags at the depth start-up asked
// for; every later pass draws into the surface it gives.
void setVideoMode(GameState& s);

// Takes at most one event, polling in a run or the
// secret location and waiting otherwise; a window close ends the loop.
void takeEvent(GameState& s);

// Hands the pass to the run, the secret location or the menus.
void dispatchPass(GameState& s, const Uint8* keys);

// Milliseconds to sleep so that a pass begun at frameStart lasts 16 ms,
// read at `now`; the tick counter may have wrapped in between.
std::uint32_t frameSleep(std::uint32_t frameStart, std::uint32_t now);

// Writes the saved files and shuts the libraries down.
void shutDown(GameState& s);

// Sleeps for the rest of the 16 ms, if any is left.
void capFrame(std::uint32_t frameStart);

// Passes until the window is closed or "ВЫХОД" is chosen.
void runMainLoop(GameState& s);
