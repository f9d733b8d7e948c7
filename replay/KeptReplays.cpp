#include "replay/KeptReplays.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>

#include "core/GameState.h"
#include "core/WholeFiles.h"
#include "replay/RecordPairing.h"
#include "replay/SessionRecorder.h"

namespace {

std::string lastError() {
    return std::strerror(errno);
}

// A first-format replay adopted by row `row`: the same session with the row
// written into it, in its place.
std::optional<std::string> adopt(const std::string& path, const Record& row, std::size_t rowIndex) {
    ReplayRead read = readReplay(path);
    if (!read.session) return read.error;
    read.session->claim = claimOf(row, rowIndex + 1);  // older than any run of this version
    return replaceFile(path, replayBytes(*read.session));
}

class Settling {
public:
    Settling(const std::string& where, const RecordTable& onDisk)
        : folder(where), table(onDisk), replays(findRecordReplays(folder)), rows(pairRecordReplays(table, replays)) {}

    std::vector<std::string> tidy() {
        adoptOldReplays();
        moveAside();
        removeUnclaimed();
        putInPlace();
        return failures;
    }

private:
    std::string inFolder(const std::string& file) const { return folder + "/" + file; }

    void fail(const std::string& what, const std::string& file, const std::string& why) {
        failures.push_back("cannot " + what + " " + inFolder(file) + ": " + why);
    }

    void renameTo(std::string& file, const std::string& to) {
        if (file == to) return;
        if (std::rename(inFolder(file).c_str(), inFolder(to).c_str()) != 0) return fail("rename", file, lastError());
        file = to;
    }

    void adoptOldReplays() {
        for (std::size_t row = 0; row < recordRowCount; ++row) {
            if (!rows[row] || replays[*rows[row]].claim) continue;
            RecordReplay& replay = replays[*rows[row]];
            if (const auto why = adopt(inFolder(replay.file), table.rows[row], row)) {
                fail("adopt", replay.file, *why);
                continue;
            }
            replay.claim = claimOf(table.rows[row], row + 1);
        }
    }

    // The replay paired with row `row` once it names the row, or none.
    RecordReplay* rowReplay(std::size_t row) {
        return rows[row] && replays[*rows[row]].claim ? &replays[*rows[row]] : nullptr;
    }

    // Every row's replay under its run's own name first, so that no row's
    // file is renamed over another row's.
    void moveAside() {
        for (std::size_t row = 0; row < recordRowCount; ++row)
            if (RecordReplay* replay = rowReplay(row); replay && replay->file != rowReplayName(row))
                renameTo(replay->file, placingReplayName(replay->claim->runId));
    }

    // A replay that no row claims is another run's, or of a row gone from
    // the table. One of the first format that its row did not adopt is only
    // set aside: it names nothing, so it is not taken for anyone's.
    void removeUnclaimed() {
        std::vector<bool> claimed(replays.size(), false);
        for (const auto& row : rows)
            if (row) claimed[*row] = true;
        for (std::size_t i = 0; i < replays.size(); ++i) {
            if (claimed[i]) continue;
            if (replays[i].claim) {
                if (std::remove(inFolder(replays[i].file).c_str()) != 0 && errno != ENOENT)
                    fail("remove", replays[i].file, lastError());
            } else {
                renameTo(replays[i].file, "unpaired-" + replays[i].file);
            }
        }
    }

    void putInPlace() {
        for (std::size_t row = 0; row < recordRowCount; ++row)
            if (RecordReplay* replay = rowReplay(row)) renameTo(replay->file, rowReplayName(row));
    }

    std::string folder;
    RecordTable table;
    std::vector<RecordReplay> replays;
    RowReplays rows;
    std::vector<std::string> failures;
};

}  // namespace

std::string rowReplayBytes(Session session, std::size_t run, const RecordClaim& claim) {
    session.keptRunStart = session.runs[run].startPass;
    session.claim = claim;
    return replayBytes(session);
}

bool isKeptReplayName(std::string_view file) {
    return file == "last.rep" || isRecordReplayName(file);
}

std::vector<std::string> keepReplays(SessionRecorder& recorder, const GameState& s, const std::string& folder) {
    // The player's alone, as the saved-files folder.
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return {"cannot make " + folder + ": " + lastError()};

    std::vector<std::string> failures;
    const auto put = [&](const std::string& file, const std::string& bytes) {
        if (const auto why = replaceFile(folder + "/" + file, bytes))
            failures.push_back("cannot save " + folder + "/" + file + ": " + *why);
    };
    const std::optional<Session> session = recorder.finish(s);
    if (!session) return {"this session was too long to keep as a replay"};
    put("last.rep", replayBytes(*session));

    if (s.startTexts[recordsFile].status == SmallFile::unreadable) return failures;
    for (std::size_t row = 0; row < recordRowCount; ++row)
        if (const auto run = recorder.rowRuns()[row]) {
            const RecordClaim claim = claimOf(s.records.rows[row], recorder.runId(*run));
            put(placingReplayName(claim.runId), rowReplayBytes(*session, *run, claim));
        }
    return failures;
}

std::vector<std::string> settleRecordReplays(const std::string& folder, const std::string& recordsPath) {
    const std::optional<RecordTable> table = recordsOnDisk(recordsPath);
    if (!table) return {};
    return Settling(folder, *table).tidy();
}
