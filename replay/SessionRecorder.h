#pragma once

// Records the session being played, from start-up on: the seed, the saved
// files as start-up found them, the display's answers, each pass's keys and
// event, and the runs with the records rows they took. Recording only looks:
// it draws no random number and changes nothing in the game's state. A pass
// allocates nothing; the room is made at start-up, enough for hours of play,
// and grows in large steps after that.

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "replay/InputLog.h"
#include "replay/ReplayFile.h"
#include "replay/RunLog.h"

// What the recording sees of the game after a pass.
struct PassSeen {
    bool running = false;                  // a run shows
    bool naming = false;                   // the name entry of its new record is open
    std::uint16_t score = 0;               // the run's score
    std::uint8_t recordRank = 1;           // the records row the new record takes
    bool windowLost = false;               // the game ends for want of a window
    std::uint32_t fullScreenRefusals = 0;  // full screens the display refused so far
};

class SessionRecorder {
public:
    // Begins with the game just started with `options`, from the saved files
    // as start-up found them and the full screens the display refused then.
    SessionRecorder(const SavedFileTexts& startTexts, std::uint32_t fullScreenRefusals, const StartOptions& options);

    // The input the pass is about to read.
    void beforePass(const PassInput& input);

    // What the pass did: how the display answered, whether the game ended or
    // a run started, ended or made a record.
    void afterPass(const PassSeen& seen);

    // The session as recorded up to the last pass, ready to be written, with
    // watching set to begin at its last run; nothing when it has grown too
    // long to keep. Call once, at the end, with what the last pass left.
    std::optional<Session> finish(const PassSeen& last);

    // The same up to now, the recording going on: what a game that keeps its
    // records as they are made writes for them.
    std::optional<Session> sessionSoFar(const PassSeen& last) const;

    // For each records row, best first, the run of this session that made
    // it, if one did.
    const std::array<std::optional<std::size_t>, recordRowCount>& rowRuns() const { return rows; }

    // An id for run `run` of this session that no run of another session
    // has, greater than the ids of runs played before.
    std::uint64_t runId(std::size_t run) const;

    // Runs before this one have had their records kept; noted by whoever
    // keeps them, so that no record is kept twice.
    std::size_t firstRunNotKept() const { return runsKept; }
    void recordsKept() { runsKept = log.summaries().size(); }

private:
    void noteRecord(std::uint8_t rank);

    Session session;
    RunLog log;
    HeldInput before{}, now{};
    std::uint8_t flags = 0;
    std::uint32_t passes = 0;
    std::uint32_t refusalsSeen = 0;
    bool naming = false;  // the name entry of a new record is open
    bool tooLong = false;
    std::uint64_t startedAt = 0;  // microseconds since 1970 at start-up
    std::array<std::optional<std::size_t>, recordRowCount> rows;
    std::size_t runsKept = 0;
};
