#pragma once

// What the run a record's replay shows came to when replayed. A replay names
// its row and the score its run ended with itself, and whoever can write the
// file can write those too; so a row's claim holds only when the run, played
// again from the session's start under the game's rules, ends with the
// claimed score. A long session takes seconds to play again, so each replay
// is played once, when a game first meets it, and its run's score is kept in
// replays/proofs.txt by the replay's bytes: a renamed replay keeps its score,
// an edited one is played again.
//
// The file is the game's own, written whole by atomic replace while the game
// holds the saved files' folder: a line for each replay it knows,
// "<key> <score>", the key made of the replay's length and two hashes of its
// bytes, the score -1 for a run the session never plays. A line that cannot be
// read, or a file that is missing or damaged, only means that the replays it
// would have named are played again.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "replay/ReplayFile.h"

// The score the run a session keeps (Session::keptRunStart) ends with when
// the session is played again from its start, drawing nothing; -1 when no run
// starts there; nothing when it cannot be played now (the pictures the rules
// measure cannot be read, say).
using KeptRunPlayer = std::function<std::optional<int>(const Session&)>;

class ProvedRuns {
public:
    // What `replaysFolder`'s file knows; `play` plays a replay it does not
    // know, or, empty, none can be played now: those wait for a game that can.
    ProvedRuns(const std::string& replaysFolder, KeptRunPlayer play);

    // The score the kept run of the replay `bytes` (read as `session`) ends
    // with, as known or played now; nothing when it cannot be played now.
    std::optional<int> keptRunScore(std::string_view bytes, const Session& session);

    // A replay whose run's score is known without playing it again: a run
    // this game played itself, or a replay just rewritten whose run was.
    void remember(std::string_view bytes, std::uint16_t score);

    // Writes the scores of the replays asked about since the file was read,
    // when they differ from what it holds; those of replays gone are dropped.
    // Why not, if it could not be written.
    std::optional<std::string> save();

    static constexpr const char* fileName = "proofs.txt";

private:
    std::string path;
    KeptRunPlayer play;
    std::map<std::string, int> known, asked;
};

// The key of a replay's bytes in the file.
std::string replayKey(std::string_view bytes);
