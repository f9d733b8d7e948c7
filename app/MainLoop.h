#pragma once

#include <SDL/SDL.h>

#include <cstdint>

#include "core/Asked.h"
#include "core/PassInput.h"
#include "core/Screens.h"
#include "replay/SessionRecorder.h"

struct GameState;
class Gamepad;

// Whether the pass waits for its event, as the menus do, rather than taking
// one if there is one, as a run and the secret location do at their pace.
bool waitsForEvent(const GameState& s);

// Takes at most one event, polling in a run or the secret location and
// waiting otherwise, and notes in `input` whether it closed the window or
// told that the player left it.
void takeEvent(const GameState& s, PassInput& input);

// The pass's input: its event, then every key and the gamepad as they are now.
void readInput(const GameState& s, PassInput& input, const Gamepad& pad);

// Hands the pass to the run, the secret location or the menus; a window
// closed ends the loop after it.
void dispatchPass(GameState& s, const PassInput& input);

// The result screens' step at the end of a run frame, once the time is up,
// and a pass of the secret location, each given its part of the game's
// state: the screen each asks to show from now on.
Screen resultsPass(GameState& s, const Asked& asked);
Screen secretLocationPass(GameState& s, const Asked& asked);

// What the session's recording sees of the game after a pass.
PassSeen seenAfterPass(const GameState& s);

// The same with the session's recording at its seam: the input the pass
// reads before, what it did after.
void recordedPass(GameState& s, SessionRecorder& recorder, const PassInput& input);

// Milliseconds to sleep so that a pass begun at frameStart lasts 16 ms,
// read at `now`; the tick counter may have wrapped in between.
std::uint32_t frameSleep(std::uint32_t frameStart, std::uint32_t now);

// Sleeps for the rest of the 16 ms, if any is left.
void capFrame(std::uint32_t frameStart);

// Passes until the window is closed or "ВЫХОД" is chosen, each one recorded
// (the page has a loop of its own, web/PageLoop.h).
void runMainLoop(GameState& s, SessionRecorder& recorder, const Gamepad& pad);
