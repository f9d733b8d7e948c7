#pragma once

// The two commands that play a replay: --verify and --replay.

#include <string>

#include "core/GamePaths.h"

struct GameState;

// zomplet --verify FILE: replays the whole session headless in `s`, fresh,
// as fast as the passes go, and prints a line for each run. Returns 0 when
// it went as recorded, 1 when it did not, 2 when the file was refused or the
// game could not start, with one line on standard error.
int verifyReplay(GameState& s, const std::string& path, const GamePaths& paths);

// zomplet --replay FILE: plays the session in the window (at `scale`, 0:
// chosen for the desktop), the passes before
// its kept run unseen and unheard as fast as they go, then the kept run at
// the game's pace, until that run is over, the recording ends, or Escape is
// pressed or the window closed. Returns as verifyReplay does for a refused
// file, else 0.
int watchReplay(GameState& s, const std::string& path, const GamePaths& paths, int scale = 0);
