#pragma once

// The runs of a session as its passes go, for its recording and for a replay
// to compare with: where each one started, how many passes it lasted and the
// score it ended with.

#include <cstdint>
#include <vector>

#include "replay/ReplayFile.h"

class RunLog {
public:
    // Room for this many runs before a pass would have to make more.
    explicit RunLog(std::size_t room = 1024) { log.reserve(room); }

    // Notes the game after pass `pass`: a run started, or ended with `score`,
    // in it. Passes come in order.
    void afterPass(std::uint32_t pass, bool running, std::uint16_t score);

    // The session's last pass was `lastPass`: a run still going ends there
    // with `score`.
    void endSession(std::uint32_t lastPass, std::uint16_t score);

    const std::vector<RunSummary>& summaries() const { return log; }

    // The pass where the last run started, or 0 without a run.
    std::uint32_t lastRunStart() const { return log.empty() ? 0 : log.back().startPass; }

private:
    void endRun(std::uint32_t lastPass, std::uint16_t score);

    std::vector<RunSummary> log;
    bool running = false;
};
