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
