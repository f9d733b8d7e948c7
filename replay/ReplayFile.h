#pragma once

// A recorded session as a replay file holds it: everything the game's passes
// depend on (the seed, the saved files as start-up found them, the display's
// answers and each pass's keys and event) and what its runs came to. The
// layout is described in docs/replays.md, "The replay file".

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/StartOptions.h"

// One run of a session, from the pass that started it (Return on "НОВАЯ
// ИГРА") to the pass that ended it (the result screen left, the pause's way
// out, the secret location) or to the session's last pass.
struct RunSummary {
    std::uint32_t startPass = 0;
    std::uint32_t passes = 0;  // the first and the last counted
    std::uint16_t score = 0;   // as the run ended

    bool operator==(const RunSummary&) const = default;
};

// The records row a record's replay belongs to, kept inside the replay: the
// table on disk holds no ids, so a row is found by its name (without the
// trailing spaces a typed name has) and score, and rows equal in both by the
// age of their runs, the older above as the table orders them.
struct RecordClaim {
    std::string name;
    std::uint16_t score = 0;
    std::uint64_t runId = 0;  // grows with the run's age: older runs have smaller ids

    bool operator==(const RecordClaim&) const = default;
};

struct Session {
    std::uint16_t format = 0;          // as read; a session written gets the current one
    std::string gameVersion;           // of the game that recorded it
    std::optional<RecordClaim> claim;  // a record's replay: the row it belongs to
    std::uint32_t seed = 0;
    bool windowed = false;  // started with --windowed
    ReplayedStart start;
    std::uint32_t passCount = 0;
    std::uint32_t keptRunStart = 0;  // where watching it begins
    std::vector<RunSummary> runs;
    std::string input;  // the passes' keys and events, as InputLog.h encodes them
};

// The run of `runs` that starts at `pass`, none when no run does.
const RunSummary* runStartingAt(const std::vector<RunSummary>& runs, std::uint32_t pass);

// The first bytes of every replay, and the layout this game writes and reads.
inline constexpr std::string_view replayMagic{"ZOMPLAY\n"};
// Version 1 had no records row inside; it is still read.
constexpr std::uint16_t replayFormat = 2;
constexpr std::uint16_t oldestReplayFormat = 1;

// The most any replay file holds; the reader reads no further, and the
// recording keeps its sessions well within it.
constexpr std::size_t replayFileLimit = 16u << 20;

// Longer sessions are not kept: nearly two weeks of passes at the frame cap.
constexpr std::uint32_t replayPassLimit = 1u << 26;

// The whole file: header, input and the checksum over both.
std::string replayBytes(const Session& session);

struct ReplayRead {
    std::optional<Session> session;
    std::string error;  // when there is none: why, in a few words
};

// Reads a replay from its bytes. Every length and count is checked against
// what is left and against the limits above before anything is taken, so no
// file can make the reader read past its end or hold more than it brings.
// Refused, with the reason: not a replay, another format version, a wrong
// checksum, anything out of place.
ReplayRead parseReplay(std::string_view bytes);

// The same from a file, read within replayFileLimit.
ReplayRead readReplay(const std::string& path);

// CRC-32 (the one of zip and PNG) of the bytes.
std::uint32_t crc32(std::string_view bytes);
