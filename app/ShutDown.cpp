#include "app/ShutDown.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/GameState.h"
#include "app/MainLoop.h"
#include "app/PathLookup.h"
#include "app/RunProof.h"
#include "core/FolderLock.h"
#include "core/Notice.h"
#include "core/WholeFiles.h"
#include "replay/KeptReplays.h"
#include "replay/SessionRecorder.h"

namespace {

// How long a game that ends waits for another one's save in the same folder;
// one that holds it longer is stopped, and the game leaves its records
// waiting for the next game rather than wait on.
constexpr int saveWaitMs = 10000;

std::string replaysFolder(const GameState& s) {
    return s.paths.saves + "/replays";
}

using Failures = std::vector<std::string>;

void add(Failures& failures, Failures more) {
    for (std::string& failure : more) failures.push_back(std::move(failure));
}

// The folder of the replays, the player's alone as the saved files' folder.
bool makeReplaysFolder(const std::string& replays, Failures& failures) {
    if (::mkdir(replays.c_str(), 0700) == 0 || errno == EEXIST) return true;
    failures.push_back("cannot make " + replays + ": " + std::strerror(errno));
    return false;
}

// The rows the session made since its records were last kept, each written
// as a waiting record where it can be.
std::vector<NewRecord> writeNewRecords(const GameState& s, const SessionRecorder& recorder,
                                       const std::optional<Session>& session, bool replaysMade, Failures& failures) {
    std::vector<NewRecord> records = newRecords(recorder, s.records, session);
    if (replaysMade) add(failures, writeWaitingRecords(records, replaysFolder(s)));
    return records;
}

// Holding the folder, every waiting record and the unwritten ones folded into
// the table, the runs of waiting records another game left played again by
// `play` (none: they wait on); else one line saying where this game's
// records are.
void foldOrSay(const GameState& s, const FolderLock& lock, const std::vector<NewRecord>& records, KeptRunPlayer play,
               Failures& failures) {
    if (lock.held()) return add(failures, foldRecords(s.paths.saves, records, std::move(play)));
    const auto unwritten = std::count_if(records.begin(), records.end(), [](const NewRecord& r) { return !r.waiting; });
    if (unwritten)
        failures.push_back(s.paths.saves + " is held by another game that does not let go: " +
                           std::to_string(unwritten) + " new records of this game are lost");
    else if (!records.empty())
        failures.push_back(s.paths.saves + " is held by another game that does not let go: this game's new records " +
                           "wait in " + replaysFolder(s) + " for the next game");
}

}  // namespace

// The session's new records wait as their replays before the game asks for
// the folder, so that neither a kill nor a game holding the folder too long
// can lose them; then, holding it, the game writes last.rep and folds every
// waiting record into the table on disk. The settings and the key bindings
// are the last game's, whole, folder held or not.
std::vector<std::string> saveGame(GameState& s, SessionRecorder* recorder, KeptRunPlayer play) {
    // An installed game's first save makes the folder.
    if (const std::optional<std::string> why = makeSaveFolder(s.paths.saves)) return {*why};
    Failures failures;
    std::optional<Session> session;
    std::vector<NewRecord> records;
    const bool replaysMade = recorder && makeReplaysFolder(replaysFolder(s), failures);
    if (recorder && !(session = recorder->finish(seenAfterPass(s))))
        failures.push_back("this session was too long to keep as a replay");
    if (recorder) records = writeNewRecords(s, *recorder, session, replaysMade, failures);
    {
        const FolderLock lock(s.paths.saves, saveWaitMs);
        const std::string last = replaysFolder(s) + "/last.rep";
        if (session && replaysMade)
            if (const auto why = replaceFile(last, replayBytes(*session)))
                failures.push_back("cannot save " + last + ": " + *why);
        foldOrSay(s, lock, records, std::move(play), failures);
        add(failures, writeSettingsFiles(s, s.paths.saves));
    }
    return failures;
}

int shutDown(GameState& s, SessionRecorder* recorder) {
    const std::vector<std::string> failures = saveGame(s, recorder, keptRunPlayer(s.paths));
    for (const std::string& failure : failures) notice(failure);
    closeLibraries(s);
    return failures.empty() && !s.windowLost ? 0 : 1;
}

void closeLibraries(GameState& s) {
    releaseAssets(s);
    s.screen = nullptr;
    s.standInScreen.reset();
    s.presentation.video = nullptr;
    s.presentation.frame.reset();
    if (s.audioOpen) Mix_CloseAudio();
    Mix_Quit();
    TTF_Quit();
    SDL_Quit();
}
