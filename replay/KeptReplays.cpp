#include "replay/KeptReplays.h"

#include <dirent.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "core/GameState.h"
#include "core/WholeFiles.h"
#include "replay/RecordPairing.h"
#include "replay/SessionRecorder.h"

namespace {

std::string lastError() {
    return std::strerror(errno);
}

// The session set to show run `run`, naming the row it made.
std::string rowReplayBytes(Session session, std::size_t run, const RecordClaim& claim) {
    session.keptRunStart = session.runs[run].startPass;
    session.claim = claim;
    return replayBytes(session);
}

// A first-format replay adopted by row `row`: the same session with the row
// written into it, in its place.
std::optional<std::string> adopt(const std::string& path, const Record& row, std::size_t rowIndex) {
    ReplayRead read = readReplay(path);
    if (!read.session) return read.error;
    read.session->claim = claimOf(row, rowIndex + 1);  // older than any run of this version
    return replaceFile(path, replayBytes(*read.session));
}

// The row a replay names, as the name entry made it: a typed name is five
// characters, filled with spaces after the typed ones, which the replay
// leaves out.
Record rowOf(const RecordClaim& claim) {
    Record row{};
    std::snprintf(row.name, sizeof row.name, "%-*s", nameLength, claim.name.c_str());
    row.score = claim.score;
    return row;
}

// Inserts `row` as the name entry does: at the first row whose score is below
// its own, the rows under it moving down one and the last dropping out.
// Whether it went in.
bool insertRow(RecordTable& table, const Record& row) {
    Record* const rows = table.rows;
    Record* const at = std::find_if(rows, rows + recordRowCount, [&](const Record& r) { return r.score < row.score; });
    if (at == rows + recordRowCount) return false;
    std::copy_backward(at, rows + recordRowCount - 1, rows + recordRowCount);
    *at = row;
    return true;
}

// The replays of one folder, first against the table as it stands on disk,
// then against the table written.
class Settling {
public:
    Settling(const std::string& where, const RecordTable& onDisk) : folder(where) { against(onDisk); }

    // The first format's replays adopted by the rows they were kept for,
    // while the table is as it was when they were; those no row adopts are
    // set aside, as they name nothing that could pair them later.
    void adoptOldReplays() {
        std::vector<bool> adopted(replays.size(), false);
        for (std::size_t row = 0; row < recordRowCount; ++row) {
            if (!rows[row] || replays[*rows[row]].claim) continue;
            RecordReplay& replay = replays[*rows[row]];
            if (const auto why = adopt(inFolder(replay.file), table.rows[row], row)) {
                fail("adopt", replay.file, *why);
                continue;
            }
            replay.claim = claimOf(table.rows[row], row + 1);
            adopted[*rows[row]] = true;
        }
        for (std::size_t i = 0; i < replays.size(); ++i)
            if (!replays[i].claim && !adopted[i]) renameTo(replays[i].file, "unpaired-" + replays[i].file);
    }

    // The replays that no row of the table claims, of runs that are not
    // (or no longer) in it.
    std::vector<RecordReplay> unclaimed() const {
        std::vector<RecordReplay> left;
        std::vector<bool> claimed = claimedReplays();
        for (std::size_t i = 0; i < replays.size(); ++i)
            if (!claimed[i] && replays[i].claim) left.push_back(replays[i]);
        return left;
    }

    // Whether a row's replay names exactly this row and run.
    bool inTable(const RecordClaim& claim) const {
        for (const auto& row : rows)
            if (row && replays[*row].claim == claim) return true;
        return false;
    }

    // Against the table just written: each row's replay in its row's file,
    // and the replays that no row claims removed.
    void tidy(const RecordTable& written) {
        against(written);
        moveAside();
        removeUnclaimed();
        putInPlace();
    }

    std::vector<std::string> failures;

private:
    void against(const RecordTable& onDisk) {
        table = onDisk;
        replays = findRecordReplays(folder);
        rows = pairRecordReplays(table, replays);
    }

    std::string inFolder(const std::string& file) const { return folder + "/" + file; }

    void fail(const std::string& what, const std::string& file, const std::string& why) {
        failures.push_back("cannot " + what + " " + inFolder(file) + ": " + why);
    }

    void renameTo(std::string& file, const std::string& to) {
        if (file == to) return;
        if (std::rename(inFolder(file).c_str(), inFolder(to).c_str()) != 0) return fail("rename", file, lastError());
        file = to;
    }

    std::vector<bool> claimedReplays() const {
        std::vector<bool> claimed(replays.size(), false);
        for (const auto& row : rows)
            if (row) claimed[*row] = true;
        return claimed;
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

    void removeUnclaimed() {
        const std::vector<bool> claimed = claimedReplays();
        for (std::size_t i = 0; i < replays.size(); ++i)
            if (!claimed[i] && std::remove(inFolder(replays[i].file).c_str()) != 0 && errno != ENOENT)
                fail("remove", replays[i].file, lastError());
    }

    void putInPlace() {
        for (std::size_t row = 0; row < recordRowCount; ++row)
            if (RecordReplay* replay = rowReplay(row)) renameTo(replay->file, rowReplayName(row));
    }

    std::string folder;
    RecordTable table;
    std::vector<RecordReplay> replays;
    RowReplays rows;
};

// A record to fold in: a waiting replay, one a fold that was stopped had put
// among the rows' replays already, or a row of this session without one.
struct Candidate {
    Record row;
    RecordClaim claim;
    std::string waitingFile;  // pending-ID.rep, to move among the rows' replays
    bool goesIn = false;
};

class Folding {
public:
    explicit Folding(const std::string& where) : saves(where), replays(where + "/replays") {}

    std::vector<std::string> fold(const std::vector<NewRecord>& unwritten) {
        const std::string recordsPath = savedFilePath(saves, recordsFile);
        const SmallFile onDisk = readSmallFile(recordsPath, savedFileLimit);
        if (onDisk.status == SmallFile::unreadable) {
            if (unwritten.empty() && !recordsWaiting(replays)) return {};
            return {"cannot add the new records to " + recordsPath + ": " + onDisk.reason + "; they wait in " +
                    replays + " for a game that can"};
        }
        const RecordTable before = recordsOnDisk(recordsPath).value_or(RecordTable{});
        Settling settling(replays, before);
        settling.adoptOldReplays();
        gather(settling, unwritten);
        RecordTable table;
        do {
            table = before;
            for (Candidate& c : candidates) c.goesIn = insertRow(table, c.row);
        } while (!moveInAmongRows());
        if (const auto why = replaceFile(recordsPath, recordsText(table))) {
            failures.push_back("cannot save " + recordsPath + ": " + *why);
            return done(settling);
        }
        settling.tidy(table);
        removeLeftWaiting();
        return done(settling);
    }

private:
    // Every record to fold, oldest run first: the session's own in the order
    // it made them, another game's by its runs' age beside them.
    void gather(const Settling& settling, const std::vector<NewRecord>& unwritten) {
        for (const RecordReplay& replay : settling.unclaimed())
            if (isPlacingReplayName(replay.file))
                candidates.push_back({rowOf(*replay.claim), *replay.claim, "", false});
        for (const RecordReplay& replay : findPendingRecords(replays)) {
            const bool known = settling.inTable(*replay.claim) ||
                               std::any_of(candidates.begin(), candidates.end(),
                                           [&](const Candidate& c) { return c.claim == *replay.claim; });
            if (known)
                removeWaiting(replay.file);  // what a stopped fold had already moved in
            else
                candidates.push_back({rowOf(*replay.claim), *replay.claim, replay.file, false});
        }
        for (const NewRecord& record : unwritten)
            candidates.push_back({record.row, claimOf(record.row, record.runId), "", false});
        std::stable_sort(candidates.begin(), candidates.end(),
                         [](const Candidate& a, const Candidate& b) { return a.claim.runId < b.claim.runId; });
    }

    // The waiting replays of the rows that go in, moved among the rows'
    // replays before the table names them, so that a fold stopped before the
    // table is written finds them again. False when one could not be moved:
    // it stays waiting, and the table is made again without it.
    bool moveInAmongRows() {
        for (auto c = candidates.begin(); c != candidates.end(); ++c) {
            if (!c->goesIn || c->waitingFile.empty()) continue;
            const std::string to = placingReplayName(c->claim.runId);
            if (const auto why = renameToNew(replays + "/" + c->waitingFile, replays + "/" + to)) {
                failures.push_back("cannot rename " + replays + "/" + c->waitingFile + " to " + to + ": " + *why);
                candidates.erase(c);
                return false;
            }
            c->waitingFile.clear();
        }
        return true;
    }

    // Waiting records that beat no row: not among the five best.
    void removeLeftWaiting() {
        for (const Candidate& c : candidates)
            if (!c.goesIn && !c.waitingFile.empty()) removeWaiting(c.waitingFile);
    }

    void removeWaiting(const std::string& file) {
        if (std::remove((replays + "/" + file).c_str()) != 0 && errno != ENOENT)
            failures.push_back("cannot remove " + replays + "/" + file + ": " + lastError());
    }

    std::vector<std::string> done(Settling& settling) {
        for (std::string& failure : settling.failures) failures.push_back(std::move(failure));
        return std::move(failures);
    }

    std::string saves, replays;
    std::vector<Candidate> candidates;
    std::vector<std::string> failures;
};

}  // namespace

bool isKeptReplayName(std::string_view file) {
    return file == "last.rep" || isRecordReplayName(file);
}

std::vector<NewRecord> newRecords(const SessionRecorder& recorder, const GameState& s,
                                  const std::optional<Session>& session) {
    std::vector<std::pair<std::size_t, std::size_t>> made;  // run, row
    for (std::size_t row = 0; row < recordRowCount; ++row)
        if (const auto run = recorder.rowRuns()[row]; run && *run >= recorder.firstRunNotKept())
            made.emplace_back(*run, row);
    std::sort(made.begin(), made.end());
    std::vector<NewRecord> records;
    for (const auto& [run, row] : made) {
        NewRecord& record = records.emplace_back();
        record.row = s.records.rows[row];
        record.runId = recorder.runId(run);
        if (session) record.replay = rowReplayBytes(*session, run, claimOf(record.row, record.runId));
    }
    return records;
}

std::vector<std::string> writeWaitingRecords(std::vector<NewRecord>& records, const std::string& replaysFolder) {
    std::vector<std::string> failures;
    for (NewRecord& record : records) {
        if (record.replay.empty()) continue;
        std::optional<std::string> why;
        for (unsigned attempt = 0; !record.waiting; ++attempt) {
            const std::string path = replaysFolder + "/" + pendingReplayName(record.runId, attempt);
            why = createFile(path, record.replay);
            record.waiting = !why;
            if (why && (*why != std::strerror(EEXIST) || attempt == 99)) {
                failures.push_back("cannot save " + path + ": " + *why);
                break;
            }
        }
    }
    return failures;
}

bool recordsWaiting(const std::string& replaysFolder) {
    DIR* dir = ::opendir(replaysFolder.c_str());
    if (!dir) return false;
    bool waiting = false;
    while (const dirent* entry = ::readdir(dir))
        waiting = waiting || isPendingReplayName(entry->d_name) || isPlacingReplayName(entry->d_name);
    ::closedir(dir);
    return waiting;
}

std::vector<std::string> foldRecords(const std::string& saves, const std::vector<NewRecord>& unwritten) {
    return Folding(saves).fold(unwritten);
}
