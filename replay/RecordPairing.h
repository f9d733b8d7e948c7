#pragma once

// Which replay belongs to which records row. The records file holds names
// and scores only, and the replays of the rows lie beside it as files that a
// kill, a full disk or another game may have left under any name; so a row
// is paired with a replay by what the replay says of itself, never by the
// file's name.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/SavedFiles.h"
#include "replay/ProvedRuns.h"
#include "replay/ReplayFile.h"

// One record-*.rep file of a replays folder, as far as pairing needs it.
struct RecordReplay {
    std::string file;                  // its name in the folder
    std::optional<RecordClaim> claim;  // the row it names
    // A replay of the first format names no row: kept as record-N.rep, it is
    // row N's (0 for the best) when its run scored what that row holds.
    std::optional<std::size_t> oldRow;
    std::uint16_t oldScore = 0;
    // Whether the run it shows ended with the score its row claims: as
    // played again when found with proofs, else as the file holds it. A
    // replay whose claim is not borne out is never paired.
    bool claimHolds = true;
    bool unproved = false;  // found with proofs, but its run could not be played again now
};

// Every record replay in `folder` that can be read; damaged files, and those
// of the first format under another name, are not among them. With `proofs`,
// each one's run is played again, or its score known from an earlier time.
std::vector<RecordReplay> findRecordReplays(const std::string& folder, ProvedRuns* proofs = nullptr);

// For each row of `table`, best first, the replay that belongs to it, as an
// index into `replays`. Rows equal in name and score take their replays in
// the order of the runs' ages, the older above; a row of the first format's
// replays is taken only by a row no replay of the present one claims. A
// replay whose claim does not hold is taken by no row.
using RowReplays = std::array<std::optional<std::size_t>, recordRowCount>;
RowReplays pairRecordReplays(const RecordTable& table, const std::vector<RecordReplay>& replays);

// The row a replay names: a name compares without the trailing spaces a
// typed name has, which the records file drops.
RecordClaim claimOf(const Record& row, std::uint64_t runId);

// The records table as the next start would find it on disk at `path`;
// nothing when the file is there but cannot be read.
std::optional<RecordTable> recordsOnDisk(const std::string& path);

// Every replay in `folder` waiting to be added to the table, pending-*.rep,
// that can be read and names its row.
std::vector<RecordReplay> findPendingRecords(const std::string& folder, ProvedRuns* proofs = nullptr);

// The names the game gives a record's replay: record-N.rep for row N (0 for
// the best, as record-1.rep) at rest, and record-ID.rep, its run's id in
// sixteen hex digits, while it is put in place.
std::string rowReplayName(std::size_t row);
std::string placingReplayName(std::uint64_t runId);

// Whether `file` is one of those names, and whether one of the second kind.
bool isRecordReplayName(std::string_view file);
bool isPlacingReplayName(std::string_view file);

// The names of a new record's replay waiting for the table: pending-ID.rep,
// or pending-ID-N.rep (N from 1) should that name be taken.
std::string pendingReplayName(std::uint64_t runId, unsigned attempt);
bool isPendingReplayName(std::string_view file);
