#pragma once

// Plays a recorded session back through the game's own passes: each pass
// reads the keys and the event recorded for it, and the display answers as
// it did. The game's state goes exactly as it went, as long as the C
// library's rand gives the same numbers after the same srand.

#include <cstdint>
#include <string>
#include <vector>

#include "app/MainLoop.h"
#include "replay/InputLog.h"
#include "replay/ProvedRuns.h"
#include "replay/ReplayFile.h"
#include "replay/RunLog.h"

struct GameState;

class Playback {
public:
    // The session must outlive the playback.
    explicit Playback(const Session& replayed) : session(replayed), recorded(replayed.input) {}

    // Start-up as the session had it, with the assets in `paths` and at
    // `depth` (0: the desktop's).
    StartOptions startOptions(const GamePaths& paths, int depth = 0) const;

    // Plays the next recorded pass; false, playing none, once the recording
    // is over or the game has ended.
    bool step(GameState& s);

    // Ends the playback where it stands: a run still going ends here.
    void endRuns(const GameState& s);

    std::uint32_t passesPlayed() const { return played; }
    const std::vector<RunSummary>& runs() const { return log.summaries(); }

private:
    const Session& session;
    PassInputReader recorded;
    PassInput input;
    RunLog log;
    std::uint32_t played = 0;
};

// What a replayed session came to against its recording.
struct Verdict {
    bool asRecorded = false;  // the same runs, and the game ended after the same last pass
    std::string report;       // "run 1: score 54, 4512 passes" a line, and what differs
};

Verdict judge(const Session& recorded, const Playback& played, bool gameEnded);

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
