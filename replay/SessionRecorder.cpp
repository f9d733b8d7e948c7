#include "replay/SessionRecorder.h"

#include <algorithm>
#include <chrono>

namespace {

// Room for the input made at start-up: some eight hours of lively play, at
// the 35 bytes a second of a player chasing bonus items.
constexpr std::size_t startRoom = 1u << 20;

// The most input kept, some 60 hours of such play, so that the whole file
// stays within replayFileLimit: the runs take fewer bytes than the input
// that starts and ends them.
constexpr std::size_t inputLimit = 7u << 20;

}  // namespace

SessionRecorder::SessionRecorder(const SavedFileTexts& startTexts, std::uint32_t fullScreenRefusals,
                                 const StartOptions& options) {
    session.gameVersion = ZOMPLET_VERSION;
    session.seed = options.seed;
    session.windowed = options.windowed;
    session.start.texts = startTexts;
    session.start.fullScreenRefused = fullScreenRefusals > 0;
    session.input.reserve(startRoom);
    refusalsSeen = fullScreenRefusals;
    // Only the runs' ids read the calendar; nothing in a pass does.
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    startedAt = static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::microseconds>(sinceEpoch).count());
}

std::uint64_t SessionRecorder::runId(std::size_t run) const {
    // Room for 4096 runs a session below the ids of a session started a
    // microsecond later; the later runs of a longer one share the last id.
    constexpr std::uint64_t runsPerMicrosecond = 4096;
    return startedAt * runsPerMicrosecond + std::min<std::uint64_t>(run, runsPerMicrosecond - 1);
}

void SessionRecorder::beforePass(const PassInput& input) {
    now = input.held;
    flags = (input.quit ? passFlag::endsProgram : 0) | (input.focusLost ? passFlag::focusLost : 0);
}

void SessionRecorder::afterPass(const PassSeen& seen) {
    if (seen.windowLost) flags |= passFlag::endsProgram;
    if (seen.fullScreenRefusals != refusalsSeen) flags |= passFlag::fullScreenRefused;
    refusalsSeen = seen.fullScreenRefusals;

    tooLong = tooLong || passes == replayPassLimit || session.input.size() + largestPassEntry > inputLimit;
    if (!tooLong) {
        if (session.input.capacity() - session.input.size() < largestPassEntry)
            session.input.reserve(std::min(2 * session.input.capacity(), inputLimit));
        appendPassInput(session.input, passes, flags, before, now);
        before = now;
    }

    log.afterPass(passes, seen.running, seen.score);
    if (naming && !seen.naming && !seen.running) noteRecord(seen.recordRank);
    naming = seen.naming;
    ++passes;
}

// The name entry took the run's score into the table at `rank`: the rows
// below move down one, and the last one drops out.
void SessionRecorder::noteRecord(std::uint8_t rank) {
    for (std::size_t row = rows.size() - 1; row >= rank; --row) rows[row] = rows[row - 1];
    rows[rank - 1] = log.summaries().size() - 1;
}

std::optional<Session> SessionRecorder::finish(const PassSeen& last) {
    if (passes > 0) log.endSession(passes - 1, last.score);
    if (tooLong) return std::nullopt;
    session.passCount = passes;
    session.runs = log.summaries();
    session.keptRunStart = log.lastRunStart();
    return std::move(session);
}

std::optional<Session> SessionRecorder::sessionSoFar(const PassSeen& last) const {
    SessionRecorder copy = *this;
    return copy.finish(last);
}
