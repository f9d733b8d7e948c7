/*
 * Finds the record replays of a folder and matches them to the rows of a table. findReplays picks
 * files by name, readRecordReplay reduces each to its claim and whether its run's score bears that
 * out, and pairRecordReplays gives a row at most one replay and a replay at most one row. The
 * functions that make names and those that test them must agree on each form, or a file written
 * under a new form would not be found again.
 */
#include "replay/RecordPairing.h"

#include <dirent.h>

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <cstring>

#include "core/WholeFiles.h"

namespace {

constexpr std::string_view prefix = "record-", pendingPrefix = "pending-", suffix = ".rep";

bool allOf(std::string_view text, const char* chars) {
    return !text.empty() && text.find_first_not_of(chars) == std::string_view::npos;
}

// What lies between "record-" (or another start) and ".rep".
std::string_view middle(std::string_view file, std::string_view start = prefix) {
    // A file with nothing between the two, such as "record-.rep", also gives an empty text, which
    // the callers take for neither a row nor an id.
    if (file.size() <= start.size() + suffix.size() || !file.starts_with(start) || !file.ends_with(suffix)) return {};
    return file.substr(start.size(), file.size() - start.size() - suffix.size());
}

bool isRunId(std::string_view id) {
    return id.size() == 16 && allOf(id, "0123456789abcdef");
}

std::string hexId(std::uint64_t runId) {
    char id[17];
    std::snprintf(id, sizeof id, "%016" PRIx64, runId);
    return id;
}

// The row of record-N.rep, N from 1 to 5.
std::optional<std::size_t> rowOfName(std::string_view file) {
    const std::string_view n = middle(file);
    // record-3.rep gives row 2, while record-03.rep is refused by its length. One digit is enough
    // only while there are at most nine rows.
    if (n.size() != 1 || n[0] < '1' || n[0] > '0' + recordRowCount) return std::nullopt;
    return static_cast<std::size_t>(n[0] - '1');
}

std::string trimmed(const char* name) {
    // strnlen stops at nameLength, so a name that fills its room needs no zero at its end. For a
    // name of spaces alone find_last_not_of gives npos, npos + 1 is 0, and the whole text is
    // erased.
    std::string text(name, strnlen(name, nameLength));
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

// Gives nothing for a file that cannot be read or parsed, or that has neither a claim nor an old
// row. Without `proofs` the score comes from the file's own list of runs; with them,
// keptRunScore's answer replaces it.
std::optional<RecordReplay> readRecordReplay(const std::string& folder, const std::string& file, ProvedRuns* proofs) {
    const SmallFile bytes = readSmallFile(folder + "/" + file, replayFileLimit);
    if (bytes.status != SmallFile::read) return std::nullopt;
    const ReplayRead read = parseReplay(bytes.bytes);
    if (!read.session) return std::nullopt;
    RecordReplay replay{file, read.session->claim, std::nullopt, 0, true};
    const RunSummary* kept = runStartingAt(read.session->runs, read.session->keptRunStart);
    int keptScore = kept ? kept->score : -1;  // none: no run starts where the kept one does
    if (proofs && (replay.claim || read.session->format == 1)) {
        const std::optional<int> played = proofs->keptRunScore(bytes.bytes, *read.session);
        // `unproved` lets a caller tell a run that could not be played now from one that ended
        // with another score, since claimHolds is false for both.
        replay.unproved = !played;
        keptScore = played.value_or(-1);
    }
    if (read.session->format == 1) {
        replay.oldRow = rowOfName(file);
        // Cast as it is, -1 would become 65535, which a score can be.
        replay.oldScore = static_cast<std::uint16_t>(std::max(keptScore, 0));
    }
    if (replay.claim) replay.claimHolds = !replay.unproved && keptScore == replay.claim->score;
    if (!replay.claim && !replay.oldRow) return std::nullopt;
    return replay;
}

}  // namespace

std::string rowReplayName(std::size_t row) {
    return std::string(prefix) + std::to_string(row + 1) + std::string(suffix);
}

std::string placingReplayName(std::uint64_t runId) {
    return std::string(prefix) + hexId(runId) + std::string(suffix);
}

bool isRecordReplayName(std::string_view file) {
    return rowOfName(file) || isPlacingReplayName(file);
}

bool isPlacingReplayName(std::string_view file) {
    return isRunId(middle(file));
}

std::string pendingReplayName(std::uint64_t runId, unsigned attempt) {
    // Run id 0x1f gives pending-000000000000001f.rep at attempt 0 and
    // pending-000000000000001f-2.rep at attempt 2.
    return std::string(pendingPrefix) + hexId(runId) + (attempt ? "-" + std::to_string(attempt) : "") +
           std::string(suffix);
}

bool isPendingReplayName(std::string_view file) {
    const std::string_view id = middle(file, pendingPrefix);
    // An id shorter than 16 stays short after substr and isRunId refuses it. A dash needs at least
    // one digit after it, hence more than 17 characters.
    return isRunId(id.substr(0, 16)) &&
           (id.size() == 16 || (id.size() > 17 && id[16] == '-' && allOf(id.substr(17), "0123456789")));
}

namespace {

std::vector<RecordReplay> findReplays(const std::string& folder, bool (*named)(std::string_view), ProvedRuns* proofs) {
    std::vector<RecordReplay> replays;
    DIR* dir = ::opendir(folder.c_str());
    // A folder that cannot be opened gives the same empty list as one without replays.
    if (!dir) return replays;
    while (const dirent* entry = ::readdir(dir))
        if (named(entry->d_name))
            if (std::optional<RecordReplay> replay = readRecordReplay(folder, entry->d_name, proofs))
                replays.push_back(std::move(*replay));
    ::closedir(dir);
    // The same pairing whatever order the folder lists its files in.
    std::sort(replays.begin(), replays.end(), [](const auto& a, const auto& b) { return a.file < b.file; });
    return replays;
}

}  // namespace

std::vector<RecordReplay> findRecordReplays(const std::string& folder, ProvedRuns* proofs) {
    return findReplays(folder, isRecordReplayName, proofs);
}

std::vector<RecordReplay> findPendingRecords(const std::string& folder, ProvedRuns* proofs) {
    std::vector<RecordReplay> pending = findReplays(folder, isPendingReplayName, proofs);
    std::erase_if(pending, [](const RecordReplay& replay) { return !replay.claim; });
    return pending;
}

RecordClaim claimOf(const Record& row, std::uint64_t runId) {
    return {trimmed(row.name), row.score, runId};
}

// Two rounds, each from the best row down. The first goes by claims, and only when it is done for
// all rows does the second offer the rows still empty to replays of the first format.
RowReplays pairRecordReplays(const RecordTable& table, const std::vector<RecordReplay>& replays) {
    RowReplays paired;
    std::vector<bool> taken(replays.size(), false);
    for (std::size_t row = 0; row < recordRowCount; ++row) {
        // The id is 0 because only the name and the score are compared.
        const RecordClaim wanted = claimOf(table.rows[row], 0);
        std::optional<std::size_t> oldest;
        for (std::size_t i = 0; i < replays.size(); ++i) {
            const auto& claim = replays[i].claim;
            if (taken[i] || !claim || !replays[i].claimHolds || claim->name != wanted.name ||
                claim->score != wanted.score)
                continue;
            // The smallest run id counts as the oldest. If two rows both hold ANN with 500 and the
            // replays have ids 30 and 10, the upper row takes 10 and the lower 30. Between equal
            // ids the first in `replays` stays.
            if (!oldest || claim->runId < replays[*oldest].claim->runId) oldest = i;
        }
        if (oldest) taken[*oldest] = true;
        paired[row] = oldest;
    }
    for (std::size_t row = 0; row < recordRowCount; ++row)
        for (std::size_t i = 0; i < replays.size() && !paired[row]; ++i)
            if (!taken[i] && replays[i].oldRow == row && replays[i].oldScore == table.rows[row].score) {
                taken[i] = true;
                paired[row] = i;
            }
    return paired;
}

std::optional<RecordTable> recordsOnDisk(const std::string& path) {
    SavedState saved;
    saved.startTexts[recordsFile] = readSmallFile(path, savedFileLimit);
    // A missing file goes on to takeSavedTexts as a read one does. Only an unreadable one stops
    // here, so that it is not mistaken for a table.
    if (saved.startTexts[recordsFile].status == SmallFile::unreadable) return std::nullopt;
    takeSavedTexts(saved);
    return saved.records;
}
