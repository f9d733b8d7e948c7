/*
 * Feeds a session's recorded input to the game one pass at a time and compares the runs that come
 * out with the recorded ones. A caller starts the game from startOptions, calls step until it
 * returns false, then closes a run still open with endRuns. The log that step fills gives judge
 * its run summaries.
 */
#include "app/Playback.h"

#include <algorithm>

#include "app/GameState.h"

namespace {

std::string runLine(std::size_t number, const RunSummary& run) {
    return "run " + std::to_string(number) + ": score " + std::to_string(run.score) + ", " +
           std::to_string(run.passes) + " passes";
}

std::string recordedAs(const RunSummary& run) {
    return "recorded: score " + std::to_string(run.score) + ", " + std::to_string(run.passes) + " passes";
}

}  // namespace

StartOptions Playback::startOptions(const GamePaths& paths, int depth) const {
    StartOptions options;
    options.seed = session.seed;
    options.depth = depth;
    options.paths = paths;
    options.windowed = session.windowed;
    // A pointer into the session, not a copy, so these options must not outlive it.
    options.replay = &session.start;
    return options;
}

bool Playback::step(GameState& s) {
    if (played == session.passCount || !s.appRunning) return false;
    const std::uint8_t flags = recorded.next(input.held);
    input.quit = flags & passFlag::endsProgram;
    input.focusLost = flags & passFlag::focusLost;
    // Set before the pass is dispatched, so that a switch to full screen within it is refused as
    // it was when recorded.
    s.display.refuseFullScreen = flags & passFlag::fullScreenRefused;
    dispatchPass(s, input);
    // The log gets the pass's number counted from 0, while played becomes the count: after the
    // first pass, 0 and 1.
    log.afterPass(played++, s.runActive(), s.run.score);
    return true;
}

void Playback::endRuns(const GameState& s) {
    // With no pass played, played - 1 would wrap round to 4294967295.
    if (played > 0) log.endSession(played - 1, s.run.score);
}

Verdict judge(const Session& recorded, const Playback& played, bool gameEnded) {
    Verdict verdict;
    const std::vector<RunSummary>& runs = played.runs();
    // A record's replay may stop where its record was kept, the game going
    // on: the page keeps one so as soon as the name is entered.
    const bool endRecorded = !recorded.claim;
    verdict.asRecorded = runs == recorded.runs && played.passesPlayed() == recorded.passCount &&
                         (gameEnded || !endRecorded);
    // Runs to the longer list's end: with one run played and two recorded, i = 1 reports run 2 as
    // not played and skips the read of runs[1].
    for (std::size_t i = 0; i < std::max(runs.size(), recorded.runs.size()); ++i) {
        if (i >= runs.size()) {
            verdict.report += "run " + std::to_string(i + 1) + ": not played (" + recordedAs(recorded.runs[i]) + ")\n";
            continue;
        }
        verdict.report += runLine(i + 1, runs[i]);
        if (i >= recorded.runs.size())
            verdict.report += " (not in the recording)";
        else if (runs[i] != recorded.runs[i])
            verdict.report += " (" + recordedAs(recorded.runs[i]) + ")";
        verdict.report += '\n';
    }
    if (played.passesPlayed() != recorded.passCount || (!gameEnded && endRecorded))
        verdict.report += "session: " + std::to_string(played.passesPlayed()) + " passes, " +
                          (gameEnded ? "ended" : "not ended") + " (recorded: " + std::to_string(recorded.passCount) +
                          " passes" + (endRecorded ? ", ended" : "") + ")\n";
    return verdict;
}
