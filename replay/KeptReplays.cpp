#include "replay/KeptReplays.h"

#include <sys/stat.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>

#include "core/GameState.h"
#include "core/WholeFiles.h"
#include "replay/SessionRecorder.h"

namespace {

// Writes `bytes` as `path`, or removes the file when there are none.
std::optional<std::string> putReplay(const std::string& path, const std::optional<std::string>& bytes) {
    if (bytes) return replaceFile(path, *bytes);
    if (std::remove(path.c_str()) == 0 || errno == ENOENT) return std::nullopt;
    return std::string(std::strerror(errno));
}

// A records row whose replay changes: the new bytes, or none for a row
// without a replay.
struct RowChange {
    std::size_t row;
    std::optional<std::string> bytes;
};

// The rows whose replays change after the session: the session itself for
// the rows its runs made, the file of the row held before for those that
// moved. Everything is read before anything is written, as one row's file
// is another's source; a file that cannot be read is said in `failures` and
// its row goes without.
std::vector<RowChange> rowChanges(const std::array<RowOrigin, recordRowCount>& rows, std::optional<Session>& session,
                                  const std::string& folder, std::vector<std::string>& failures) {
    std::vector<RowChange> changes;
    for (std::size_t row = 0; row < rows.size(); ++row) {
        const RowOrigin& origin = rows[row];
        if (!origin.thisSession && origin.index == row) continue;  // stays where it is
        RowChange& change = changes.emplace_back(RowChange{row, std::nullopt});
        if (origin.thisSession && session) {
            session->keptRunStart = session->runs[origin.index].startPass;
            change.bytes = replayBytes(*session);
        } else if (!origin.thisSession) {
            const std::string path = recordReplayPath(folder, origin.index);
            const SmallFile old = readSmallFile(path, replayFileLimit);
            if (old.status == SmallFile::read) change.bytes = old.bytes;
            if (old.status == SmallFile::unreadable) failures.push_back("cannot move " + path + ": " + old.reason);
        }
    }
    return changes;
}

}  // namespace

std::string recordReplayPath(const std::string& folder, std::size_t row) {
    return folder + "/record-" + std::to_string(row + 1) + ".rep";
}

std::vector<std::string> keepReplays(SessionRecorder& recorder, const GameState& s, const std::string& folder) {
    std::vector<std::string> failures;
    auto put = [&](const std::string& path, const std::optional<std::string>& bytes) {
        if (const auto why = putReplay(path, bytes)) failures.push_back("cannot save " + path + ": " + *why);
    };
    // The player's alone, as the saved-files folder.
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
        return {"cannot make " + folder + ": " + std::strerror(errno)};

    std::optional<Session> session = recorder.finish(s);
    if (session)
        put(folder + "/last.rep", replayBytes(*session));
    else
        failures.push_back("this session was too long to keep as a replay");

    if (s.startTexts[recordsFile].status == SmallFile::unreadable) return failures;
    for (const RowChange& change : rowChanges(recorder.recordRows(), session, folder, failures))
        put(recordReplayPath(folder, change.row), change.bytes);
    return failures;
}
