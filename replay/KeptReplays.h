#pragma once

// The replays a game keeps in the replays/ folder beside its saved files:
// last.rep, the whole of the last session, and one replay for each records
// row, set to show that row's run and naming the row inside. At rest they
// are record-1.rep (the best) to record-5.rep; while they are being put in
// place, and after a kill at any moment, a row's replay may stand under
// another name (record-ID.rep), but never does a row meet another run's
// replay, nor lose its own while it is on disk.
//
// Every game adds its new records to the table on disk, as the name entry
// adds a row to the table in memory, so that games played side by side in
// one folder all keep theirs. A new record first waits as its replay under a
// name of its own (pending-ID.rep), written before the game asks for the
// folder; then, holding the folder, the game folds every waiting record into
// the table, its own and any another game left, and settles the replays
// against the table it wrote. A waiting record goes only once it is in the
// table with its replay, or once it no longer beats a row.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/SavedFiles.h"
#include "replay/ProvedRuns.h"
#include "replay/ReplayFile.h"

class SessionRecorder;

// A row this session's name entry added to its table, to be added to the
// table on disk.
struct NewRecord {
    Record row;  // as the name entry made it, trailing spaces and all
    std::uint64_t runId = 0;
    std::string replay;    // the session set to show its run, naming the row; empty without one
    bool waiting = false;  // its replay written as pending-ID.rep
};

// The rows of the session's table that its runs made since its records were
// last kept, in the order it made them, each with its replay taken from
// `session` (none without a session).
std::vector<NewRecord> newRecords(const SessionRecorder& recorder, const RecordTable& table,
                                  const std::optional<Session>& session);

// Writes each record's replay as a waiting one, under a name no file has.
// Those written are marked `waiting`; returns one line for each that could
// not be, saying why.
std::vector<std::string> writeWaitingRecords(std::vector<NewRecord>& records, const std::string& replaysFolder);

// Whether records wait in `replaysFolder` to be folded into the table.
bool recordsWaiting(const std::string& replaysFolder);

// Call only while holding the saved files' folder `saves` (core/FolderLock.h).
// Reads the records table there, adopts the first format's replays by the
// rows they were kept for, adds every waiting record and each of `own` whose
// replay could not be written (added without one) by their runs' age, each at
// the first row whose score is below its own, writes the table, puts each
// row's replay in its row's file and removes the replays that no row claims.
// A replay pairs, is adopted or is folded in only once its run, played again
// by `play` (ProvedRuns.h), ends with its row's score; `own` are this game's
// runs, whose scores it knows. Without `play`, replays not yet played again
// are left as they are for a game that can. Returns one line for each file
// that could not be read or changed.
std::vector<std::string> foldRecords(const std::string& saves, const std::vector<NewRecord>& own, KeptRunPlayer play);

// Whether `file` is a name the game gives a replay it keeps.
bool isKeptReplayName(std::string_view file);
