#pragma once

// Records the session being played, from start-up on: the seed, the saved
// files as start-up found them, the display's answers, each pass's keys and
// event, and the runs with the records rows they took. Recording only looks:
// it draws no random number and changes nothing in the game's state. A pass
// allocates nothing; the room is made at start-up, enough for hours of play,
// and grows in large steps after that.

#include <SDL/SDL.h>

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "replay/PassInput.h"
#include "replay/ReplayFile.h"
#include "replay/RunLog.h"

struct GameState;

// Where the replay of a records row comes from once the session is over: the
// run of this session that made the record, or the row it held before the
// session, whose replay file moves along with it.
struct RowOrigin {
    bool thisSession = false;
    std::size_t index = 0;  // the run in this session, or the row before, 0 for the best
};

class SessionRecorder {
public:
    // Begins with the game just started with `options`.
    SessionRecorder(const GameState& s, const StartOptions& options);

    // The keys the pass is about to read, after its event was taken.
    void beforePass(const GameState& s, const Uint8* keys);

    // What the pass did: how the display answered, whether the game ended or
    // a run started, ended or made a record.
    void afterPass(const GameState& s);

    // The session as recorded up to the last pass, ready to be written, with
    // watching set to begin at its last run; nothing when it has grown too
    // long to keep. Call once, at the end.
    std::optional<Session> finish(const GameState& s);

    // For each records row, best first, where its replay comes from.
    const std::array<RowOrigin, recordRowCount>& recordRows() const { return rows; }

private:
    void noteRecord(std::uint8_t rank);

    Session session;
    RunLog log;
    KeyState before{}, now{};
    std::uint8_t flags = 0;
    std::uint32_t passes = 0;
    std::uint32_t refusalsSeen = 0;
    bool naming = false;  // the name entry of a new record is open
    bool tooLong = false;
    std::array<RowOrigin, recordRowCount> rows;
};
