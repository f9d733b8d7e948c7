#include "replay/KeptReplays.h"

#include <dirent.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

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

// A first-format replay adopted by row `row`, whose run was played again and
// scored the row's score: the same session with the row written into it, in
// its place.
std::optional<std::string> adopt(const std::string& path, const Record& row, std::size_t rowIndex, ProvedRuns& proofs) {
    ReplayRead read = readReplay(path);
    if (!read.session) return read.error;
    read.session->claim = claimOf(row, rowIndex + 1);  // older than any run of this version
    const std::string bytes = replayBytes(*read.session);
    proofs.remember(bytes, row.score);
    return replaceFile(path, bytes);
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

// Sets the replay `file` aside under a name no file has had:
// unpaired-record-3.rep, then unpaired-record-3-2.rep and on. `file` becomes
// its new name; why not, if it could not be.
std::optional<std::string> setAsideReplay(const std::string& folder, std::string& file) {
    const std::string stem = "unpaired-" + file.substr(0, file.size() - 4);
    for (unsigned n = 1;; ++n) {
        const std::string to = stem + (n == 1 ? "" : "-" + std::to_string(n)) + ".rep";
        const auto why = renameToNew(folder + "/" + file, folder + "/" + to);
        if (!why) {
            file = to;
            return std::nullopt;
        }
        if (*why != std::strerror(EEXIST) || n == 1000) return why;
    }
}

// The replays of one folder, first against the table as it stands on disk,
// then against the table written.
class Settling {
public:
    Settling(const std::string& where, const RecordTable& onDisk, ProvedRuns& provedRuns)
        : folder(where), proofs(provedRuns) {
        against(onDisk);
        nameUnreadable();
    }

    // The first format's replays adopted by the rows they were kept for,
    // while the table is as it was when they were; those no row adopts are
    // set aside, as they name nothing that could pair them later, and so are
    // those whose run did not end with the score they claim.
    void adoptOldReplays() {
        std::vector<bool> adopted(replays.size(), false);
        for (std::size_t row = 0; row < recordRowCount; ++row) {
            if (!rows[row] || replays[*rows[row]].claim) continue;
            RecordReplay& replay = replays[*rows[row]];
            if (const auto why = adopt(inFolder(replay.file), table.rows[row], row, proofs)) {
                fail("adopt", replay.file, *why);
                continue;
            }
            replay.claim = claimOf(table.rows[row], row + 1);
            adopted[*rows[row]] = true;
        }
        for (std::size_t i = 0; i < replays.size(); ++i)
            if ((!replays[i].claim && !adopted[i]) || !replays[i].claimHolds) setAside(replays[i].file);
    }

    // The replays that no row of the table claims, of runs that are not
    // (or no longer) in it.
    std::vector<RecordReplay> unclaimed() const {
        std::vector<RecordReplay> left;
        std::vector<bool> claimed = claimedReplays();
        for (std::size_t i = 0; i < replays.size(); ++i)
            if (!claimed[i] && replays[i].claim && replays[i].claimHolds) left.push_back(replays[i]);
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
    // A replay whose run cannot be played again now is left as it is, for a
    // game that can: neither paired, nor set aside, nor removed.
    void against(const RecordTable& onDisk) {
        table = onDisk;
        replays = findRecordReplays(folder, &proofs);
        unreadable = filesNotAmong(replays);
        unproved.clear();
        for (const RecordReplay& replay : replays)
            if (replay.unproved) unproved.push_back(replay.file);
        std::erase_if(replays, [](const RecordReplay& replay) { return replay.unproved; });
        rows = pairRecordReplays(table, replays);
    }

    // What stands at a record replay's name but is no replay the game can
    // pair: another account's file, a damaged one, a stray first-format one.
    // The game did not write it as it stands, or cannot tell: it is left as
    // it is, and its name is never taken.
    std::vector<std::string> filesNotAmong(const std::vector<RecordReplay>& known) const {
        std::vector<std::string> others;
        DIR* dir = ::opendir(folder.c_str());
        if (!dir) return others;
        while (const dirent* entry = ::readdir(dir))
            if (isRecordReplayName(entry->d_name) &&
                std::none_of(known.begin(), known.end(),
                             [&](const RecordReplay& r) { return r.file == entry->d_name; }))
                others.push_back(entry->d_name);
        ::closedir(dir);
        std::sort(others.begin(), others.end());
        return others;
    }

    void nameUnreadable() {
        for (const std::string& file : unreadable) {
            const ReplayRead read = readReplay(inFolder(file));
            failures.push_back(inFolder(file) + ": " + (read.session ? "names no records row" : read.error) +
                               "; left as it is");
        }
    }

    bool isLeftAlone(const std::string& file) const {
        return std::find(unreadable.begin(), unreadable.end(), file) != unreadable.end() ||
               std::find(unproved.begin(), unproved.end(), file) != unproved.end();
    }

    std::string inFolder(const std::string& file) const { return folder + "/" + file; }

    void fail(const std::string& what, const std::string& file, const std::string& why) {
        failures.push_back("cannot " + what + " " + inFolder(file) + ": " + why);
    }

    // Never over another file: a row whose file's name is taken by one the
    // game cannot read keeps its replay under its run's own name.
    void renameTo(std::string& file, const std::string& to) {
        if (file == to) return;
        if (const auto why = renameToNew(inFolder(file), inFolder(to))) {
            if (!isLeftAlone(to)) fail("rename", file, *why);
            return;
        }
        file = to;
    }

    void setAside(std::string& file) {
        if (const auto why = setAsideReplay(folder, file)) return fail("set aside", file, *why);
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
    ProvedRuns& proofs;
    RecordTable table;
    std::vector<RecordReplay> replays;
    RowReplays rows;
    std::vector<std::string> unreadable, unproved;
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
    Folding(const std::string& where, KeptRunPlayer play)
        : saves(where), replays(where + "/replays"), proofs(replays, std::move(play)) {}

    std::vector<std::string> fold(const std::vector<NewRecord>& own) {
        std::vector<NewRecord> unwritten;
        for (const NewRecord& record : own)
            if (record.waiting)
                proofs.remember(record.replay, record.row.score);
            else
                unwritten.push_back(record);
        const std::string recordsPath = savedFilePath(saves, recordsFile);
        const SmallFile onDisk = readSmallFile(recordsPath, savedFileLimit);
        if (onDisk.status == SmallFile::unreadable) {
            const bool waiting = !unwritten.empty() || recordsWaiting(replays);
            return {recordsPath + ": " + onDisk.reason + "; left as it is" +
                    (waiting ? ", and the new records wait in " + replays + " for a game that can read it" : "")};
        }
        const RecordTable before = recordsOnDisk(recordsPath).value_or(RecordTable{});
        Settling settling(replays, before, proofs);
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
        if (const auto why = proofs.save())
            failures.push_back("cannot save " + replays + "/" + ProvedRuns::fileName + ": " + *why);
        return done(settling);
    }

private:
    // Every record to fold, oldest run first: the session's own in the order
    // it made them, another game's by its runs' age beside them.
    void gather(const Settling& settling, const std::vector<NewRecord>& unwritten) {
        for (const RecordReplay& replay : settling.unclaimed())
            if (isPlacingReplayName(replay.file))
                candidates.push_back({rowOf(*replay.claim), *replay.claim, "", false});
        for (RecordReplay replay : findPendingRecords(replays, &proofs)) {
            if (replay.unproved) continue;  // it waits for a game that can play it again
            if (!replay.claimHolds) {
                if (const auto why = setAsideReplay(replays, replay.file))
                    failures.push_back("cannot set aside " + replays + "/" + replay.file + ": " + *why);
                continue;
            }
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
    ProvedRuns proofs;
    std::vector<Candidate> candidates;
    std::vector<std::string> failures;
};

}  // namespace

bool isKeptReplayName(std::string_view file) {
    return file == "last.rep" || file == ProvedRuns::fileName || isRecordReplayName(file);
}

std::vector<NewRecord> newRecords(const SessionRecorder& recorder, const RecordTable& table,
                                  const std::optional<Session>& session) {
    std::vector<std::pair<std::size_t, std::size_t>> made;  // run, row
    for (std::size_t row = 0; row < recordRowCount; ++row)
        if (const auto run = recorder.rowRuns()[row]; run && *run >= recorder.firstRunNotKept())
            made.emplace_back(*run, row);
    std::sort(made.begin(), made.end());
    std::vector<NewRecord> records;
    for (const auto& [run, row] : made) {
        NewRecord& record = records.emplace_back();
        record.row = table.rows[row];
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

std::vector<std::string> foldRecords(const std::string& saves, const std::vector<NewRecord>& own, KeptRunPlayer play) {
    return Folding(saves, std::move(play)).fold(own);
}
