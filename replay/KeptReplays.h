#pragma once

// The replays a game keeps in the replays/ folder beside its saved files:
// last.rep, the whole of the last session, and record-1.rep to record-5.rep,
// the session in which each records row was made, set to show that row's run.

#include <string>
#include <vector>

struct GameState;
class SessionRecorder;

// Ends the recording and writes its replays into `folder`, each one whole or
// not at all, as the saved files are written. The records rows' replays move
// with their rows; they are left alone when the records file could not be
// read, as that file is. Returns one line for each replay that could not be
// kept, saying why.
std::vector<std::string> keepReplays(SessionRecorder& recorder, const GameState& s, const std::string& folder);

// The file of records row `row`, 0 for the best, in `folder`.
std::string recordReplayPath(const std::string& folder, std::size_t row);
