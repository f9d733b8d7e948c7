/*
 * Turns each pass's running flag into run summaries, the newest staying open until endRun fills it
 * in.
 */
#include "replay/RunLog.h"

void RunLog::afterPass(std::uint32_t pass, bool runActive, std::uint16_t score) {
    if (runActive == running) return;
    if (running) {
        endRun(pass, score);
    } else {
        log.push_back({pass, 0, 0});
    }
    running = runActive;
}

void RunLog::endSession(std::uint32_t lastPass, std::uint16_t score) {
    if (running) endRun(lastPass, score);
    running = false;
}

void RunLog::endRun(std::uint32_t lastPass, std::uint16_t score) {
    RunSummary& run = log.back();
    // Both ends count: start 5 and last 9 give 5 passes.
    run.passes = lastPass - run.startPass + 1;
    run.score = score;
}
