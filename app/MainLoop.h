#pragma once

#include <SDL/SDL.h>

#include <cstdint>

#include "app/StartUp.h"

struct GameState;
class SessionRecorder;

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

// Sleeps for the rest of the 16 ms, if any is left.
void capFrame(std::uint32_t frameStart);

// Passes until the window is closed or "ВЫХОД" is chosen, each one recorded;
// `afterPass`, when given, sees the state after each shown pass (the page
// keeps its saved files current with it).
void runMainLoop(GameState& s, SessionRecorder& recorder, void (*afterPass)(GameState&) = nullptr);
