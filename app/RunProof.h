#pragma once

// A record's run played again by the rules alone, to prove the score its
// replay claims.

#include <optional>

#include "core/GamePaths.h"
#include "replay/ProvedRuns.h"
#include "replay/ReplayFile.h"

// The score the run `session` keeps ends with, played again from the
// session's start by the rules alone: nothing drawn or heard, no window, and
// of the assets in `paths` only the pictures the rules measure. -1 when no run
// starts where the session's kept run does; nothing when those pictures
// cannot be read. The random numbers are the session's own from its seed, so
// call it only where the game draws none of its own after (the start, before
// seeding them; the end).
std::optional<int> keptRunScore(const Session& session, const GamePaths& paths);

// The same as a player of records' runs for the saved files (ProvedRuns.h).
KeptRunPlayer keptRunPlayer(const GamePaths& paths);
