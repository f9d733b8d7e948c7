#include "replay/RunLog.h"

#include "core/GameState.h"

void RunLog::afterPass(std::uint32_t pass, const GameState& s) {
    if (s.runActive() == running) return;
    if (running) {
        endRun(pass, s);
    } else {
        log.push_back({pass, 0, 0});
    }
    running = s.runActive();
}

void RunLog::endSession(std::uint32_t lastPass, const GameState& s) {
    if (running) endRun(lastPass, s);
    running = false;
}

void RunLog::endRun(std::uint32_t lastPass, const GameState& s) {
    RunSummary& run = log.back();
    run.passes = lastPass - run.startPass + 1;
    run.score = s.score;
}
