#pragma once

// The replays a game keeps in the replays/ folder beside its saved files:
// last.rep, the whole of the last session, and one replay for each records
// row, set to show that row's run and naming the row inside. At rest they
// are record-1.rep (the best) to record-5.rep; while they are being put in
// place, and after a kill at any moment, a row's replay may stand under
// another name (record-ID.rep), but never does a row meet another run's
// replay, nor lose its own while it is on disk.
//
// Saving goes: the new rows' replays under names of their own, then the
// records file, then the replays settled against the table as it now is on
// disk; all of it while the game holds the saved files' folder.

#include <string>
#include <string_view>
#include <vector>

#include "replay/ReplayFile.h"

struct GameState;
class SessionRecorder;

// The session set to show run `run`, naming the row it made.
std::string rowReplayBytes(Session session, std::size_t run, const RecordClaim& claim);

// Ends the recording and writes last.rep and the replays of the records rows
// that this session's runs made, each one whole or not at all as the saved
// files are written; no replay of another row is touched. Nothing of the
// rows while the records file could not be read at start-up, as that file is
// left alone then. Returns one line for each replay that could not be kept,
// saying why.
std::vector<std::string> keepReplays(SessionRecorder& recorder, const GameState& s, const std::string& folder);

// Once the records file at `recordsPath` is saved: each of its rows' replays
// is renamed to its row's file, the replays that no row claims are removed,
// and a replay of the first format that its row adopts gets the row written
// into it. Nothing changes while the records file cannot be read. Returns one
// line for each file that could not be changed.
std::vector<std::string> settleRecordReplays(const std::string& folder, const std::string& recordsPath);

// Whether `file` is a name the game gives a replay it keeps.
bool isKeptReplayName(std::string_view file);
