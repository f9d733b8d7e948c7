// The records rows and their replays: after a session, at rest, row N's run
// is record-N.rep; whenever the game is stopped while saving, two games end
// together or the disk fills, no row meets another run's replay and no row on
// disk loses its own; replays of the first format are adopted by their rows.

#include <gtest/gtest.h>

#include <sys/mount.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/Playback.h"
#include "app/RunProof.h"
#include "app/StartUp.h"
#include "core/FolderLock.h"
#include "core/Notice.h"
#include "core/WholeFiles.h"
#include "replay/KeptReplays.h"
#include "replay/RecordPairing.h"
#include "replay/SessionRecorder.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/FileCalls.h"
#include "tests/support/Harness.h"

namespace fs = std::filesystem;

namespace {

// A record replay that an earlier session left for `row` of the table: a
// small session whose seed marks it, naming its row in format 2, or in the
// first format naming nothing.
std::string earlierReplay(const Record& row, unsigned marker, int format = 2) {
    Session session;
    session.gameVersion = "1.0.0";
    session.seed = marker;
    session.passCount = 10;
    session.runs = {{2, 5, row.score}};
    session.keptRunStart = 2;
    if (format == 2) session.claim = RecordClaim{row.name, row.score, marker};
    std::string bytes = replayBytes(session);
    if (format == 1) {  // the version number, and no records row after the game's version
        bytes[8] = 1;
        bytes.erase(8 + 2 + 1 + session.gameVersion.size(), 1);
        bytes.resize(bytes.size() - 4);
        const std::uint32_t crc = crc32(bytes);
        for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<char>(crc >> (8 * i)));
    }
    return bytes;
}

RecordTable tableOf(const std::string& text) {
    SavedState saved;
    saved.startTexts[recordsFile] = {SmallFile::read, text, ""};
    takeSavedTexts(saved);
    return saved.records;
}

// What a row's replay should be: an earlier session's (its seed) or a run of
// the session played (the pass it starts at).
struct RowRun {
    bool earlier = false;
    std::uint32_t mark = 0;
};

std::string describe(const Session& session) {
    return session.claim ? session.claim->name + " " + std::to_string(session.claim->score) + " seed " +
                               std::to_string(session.seed) + " from pass " + std::to_string(session.keptRunStart)
                         : "no row named";
}

// These sessions set their runs' scores straight into the game rather than
// play for them, so a game that folds another's records in takes each run at
// the score its replay records; playing runs again is ProvedRuns_test's.
std::optional<int> recordedScore(const Session& session) {
    for (const RunSummary& run : session.runs)
        if (run.startPass == session.keptRunStart) return run.score;
    return -1;
}

bool isRun(const Session& session, const RowRun& want) {
    return want.earlier ? session.seed == want.mark : session.keptRunStart == want.mark && session.seed != 0;
}

class RecordReplays : public ::testing::Test {
protected:
    ~RecordReplays() override { end(); }

    // A folder whose table is `records` (or none), each row with an earlier
    // replay in `format` (0: none), whose run an earlier game played again.
    void prepare(const char* records, int format) {
        dir = makeScratchDataDir();
        replays = dir + "/data/replays";
        fs::create_directory(replays);
        if (records) std::ofstream(dir + "/data/records.txt") << records;
        const RecordTable start = tableOf(records ? records : "");
        std::ofstream proofs(replays + "/" + ProvedRuns::fileName);
        for (std::size_t row = 0; format && row < recordRowCount; ++row) {
            const std::string bytes = earlierReplay(start.rows[row], 100 + row, format);
            std::ofstream(rowFile(row), std::ios::binary) << bytes;
            proofs << replayKey(bytes) << " " << start.rows[row].score << "\n";
        }
    }

    // Every waiting record folded in, as the next game's start does.
    std::vector<std::string> fold(KeptRunPlayer play) const { return foldRecords(dir + "/data", {}, std::move(play)); }

    // The session: by default a run scoring 21 (row 2, named "Q"), one
    // scoring 40 (row 1, "QQ": the typed name stays from one record to the
    // next) and one scoring 1 (none), then the window closed.
    void playSession(unsigned seed = 3, const std::vector<std::uint16_t>& scores = {21, 40, 1}) {
        keys = Keys{};
        passes = 0;
        runStarts.clear();
        game = startHeadless(seed, dir);
        recorder.emplace(game->startTexts, game->display.refusals, StartOptions{.seed = seed});
        for (std::uint16_t score : scores) runScoring(score);
        keys.closeWindow();
        step();
    }

    void runScoring(std::uint16_t score) {
        runStarts.push_back(passes);
        tapKey(SDLK_RETURN);
        game->run.score = score;
        game->run.secondsLeft = 0;
        game->run.framesLeftInSecond = 1;
        step();
        if (game->nameEntryActive()) tapKey(SDLK_q);
        tapKey(SDLK_RETURN);
    }

    void step() {
        recordedPass(*game, *recorder, keys.input());
        ++passes;
    }

    void tapKey(SDLKey key) {
        keys.down(key), step();
        keys.up(key), step();
    }

    // Saves in a child process, stopped just before file call `killAt` (0:
    // not at all); its exit status.
    int saveInChild(std::size_t killAt) {
        const pid_t child = fork();
        if (child == 0) {
            killAtFileCall(killAt);
            _exit(saveGame(*game, &*recorder, keptRunPlayer(game->paths)).empty() ? 0 : 1);
        }
        int status = 0;
        waitpid(child, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    // What each row (by name and score) should show, for the session played
    // from the table "A 30 B 20 C 15 D 10 E 5" with earlier replays.
    std::map<std::string, RowRun> expectedRuns() const {
        return {{"A 30", {true, 100}},          {"B 20", {true, 101}}, {"C 15", {true, 102}},
                {"D 10", {true, 103}},          {"E 5", {true, 104}},  {"QQ 40", {false, runStarts[1]}},
                {"Q 21", {false, runStarts[0]}}};
    }

    // Every row of the table on disk paired, as the game pairs them, with
    // its own run's replay.
    void expectEveryRowWithItsRun(const std::string& when) {
        const RecordTable table = recordsOnDisk(dir + "/data/records.txt").value();
        const std::vector<RecordReplay> found = findRecordReplays(replays);
        const RowReplays rows = pairRecordReplays(table, found);
        const std::map<std::string, RowRun> want = expectedRuns();
        for (std::size_t row = 0; row < recordRowCount; ++row) {
            const std::string key = std::string(table.rows[row].name) + " " + std::to_string(table.rows[row].score);
            SCOPED_TRACE(when + ", row " + std::to_string(row + 1) + " " + key);
            ASSERT_TRUE(rows[row]) << "its replay is lost";
            const Session session = readReplay(replays + "/" + found[*rows[row]].file).session.value();
            EXPECT_TRUE(isRun(session, want.at(key))) << "paired with " << describe(session);
        }
    }

    void end() {
        recorder.reset();
        if (game) {
            game.reset();
            stopHeadless();
        }
        if (!dir.empty()) fs::remove_all(dir);
        dir.clear();
    }

    std::string rowFile(std::size_t row) const { return replays + "/" + rowReplayName(row); }

    std::string dir, replays;
    std::unique_ptr<GameState> game;
    std::optional<SessionRecorder> recorder;
    Keys keys;
    std::uint32_t passes = 0;
    std::vector<std::uint32_t> runStarts;
};

// What a case does to the folder after the earlier replays are in place.
enum class Then {
    nothing,
    unadoptedOldReplay,  // row 3's replay of the first format, its run scoring 15, the row 16
    recordsDeleted,
    recordsUnreadable,  // a records file that is there, but no read of it succeeds
};

struct AtRestCase {
    const char* what;
    const char* records;  // at start-up, or none
    int format;           // of the earlier replays, 0 for none
    Then then;
    std::vector<std::string> files;   // record-1.rep .. record-5.rep after: "run N", "old N" or "" for none
    std::vector<std::string> others;  // what else stands in replays/ beside last.rep
};

TEST_F(RecordReplays, AfterASessionEachRowsRunIsItsRowsFile) {
    const AtRestCase cases[] = {
        {"records as the game writes them",
         "A 30 B 20 C 15 D 10 E 5",
         2,
         Then::nothing,
         {"run 2", "old 1", "run 1", "old 2", "old 3"},
         {}},
        {"no records file: the start values",
         nullptr,
         2,
         Then::nothing,
         {"run 2", "old 1", "run 1", "old 2", "old 3"},
         {}},
        {"first-format replays adopted by their rows",
         "A 30 B 20 C 15 D 10 E 5",
         1,
         Then::nothing,
         {"run 2", "old 1", "run 1", "old 2", "old 3"},
         {}},
        {"a first-format replay its row does not adopt is set aside",
         "A 30 B 20 C 16 D 10 E 5",
         0,
         Then::unadoptedOldReplay,
         {"run 2", "", "run 1", "", ""},
         {"unpaired-record-3.rep"}},
        {"records deleted: the replays of rows gone go with them",
         "A 30 B 20 C 15 D 10 E 5",
         2,
         Then::recordsDeleted,
         {"run 2", "", "run 1", "", ""},
         {}},
        {"an unreadable records file: everything left alone",
         nullptr,
         2,
         Then::recordsUnreadable,
         {"old 1", "old 2", "old 3", "old 4", "old 5"},
         {}},
    };
    for (const AtRestCase& c : cases) {
        SCOPED_TRACE(c.what);
        prepare(c.records, c.format);
        const bool unreadable = c.then == Then::recordsUnreadable;
        if (c.then == Then::unadoptedOldReplay)
            std::ofstream(rowFile(2), std::ios::binary) << earlierReplay(Record{"C", 15}, 102, 1);
        if (unreadable) fs::create_symlink("/proc/self/mem", dir + "/data/records.txt");
        if (c.then == Then::recordsDeleted) fs::remove(dir + "/data/records.txt");
        std::map<fs::path, std::string> before;
        for (const auto& entry : fs::directory_iterator(replays)) before[entry.path()] = fileText(entry.path());

        playSession();
        // The session's records wait while the table cannot be read, and the save says so.
        EXPECT_EQ(saveInChild(0), unreadable ? 1 : 0);
        EXPECT_EQ(findPendingRecords(replays).size(), unreadable ? 2u : 0u);
        std::vector<std::string> others;
        for (const auto& entry : fs::directory_iterator(replays)) {
            const std::string file = entry.path().filename();
            if (file != "last.rep" && file != ProvedRuns::fileName && !isRecordReplayName(file) &&
                !isPendingReplayName(file))
                others.push_back(file);
        }
        EXPECT_EQ(others, c.others);
        for (std::size_t row = 0; row < recordRowCount; ++row) {
            SCOPED_TRACE("row " + std::to_string(row + 1));
            const std::string path = rowFile(row);
            const std::string& want = c.files[row];
            if (want.empty()) {
                EXPECT_FALSE(fs::exists(path));
                continue;
            }
            if (unreadable) {
                EXPECT_EQ(fileText(path), before[path]);
                continue;
            }
            const ReplayRead read = readReplay(path);
            ASSERT_TRUE(read.session) << read.error;
            const int n = want.back() - '0';
            EXPECT_TRUE(isRun(*read.session, {want[0] == 'o', want[0] == 'o' ? 99u + n : runStarts.at(n - 1)}))
                << describe(*read.session);
            ASSERT_TRUE(read.session->claim) << "a row's replay names its row";
            const RecordTable table = recordsOnDisk(dir + "/data/records.txt").value();
            EXPECT_EQ(read.session->claim->name, table.rows[row].name);
            EXPECT_EQ(read.session->claim->score, table.rows[row].score);
        }
        EXPECT_EQ(readReplay(replays + "/last.rep").session.value().keptRunStart, runStarts[2]);
        end();
    }
}

// A kill at every file call of the save, then the next game's start: no row
// ever meets another run's replay or loses its own, and every record whose
// waiting replay was written is in the table.
TEST_F(RecordReplays, AKillAtAnyFileCallOfTheSaveLosesNoRecordThatWasWritten) {
    prepare("A 30 B 20 C 15 D 10 E 5", 2);
    const fs::path pristine = dir + "-pristine";
    fs::copy(dir + "/data", pristine, fs::copy_options::recursive | fs::copy_options::copy_symlinks);
    playSession();
    std::size_t killAt = 1;
    for (;; ++killAt) {
        SCOPED_TRACE("killed before file call " + std::to_string(killAt));
        fs::remove_all(dir + "/data");
        fs::copy(pristine, dir + "/data", fs::copy_options::recursive | fs::copy_options::copy_symlinks);
        const int status = saveInChild(killAt);
        if (status == 0) break;  // the save made fewer calls: it went through whole
        ASSERT_EQ(status, killedStatus);
        expectEveryRowWithItsRun("after the kill");
        std::vector<std::string> written;
        for (const RecordReplay& waiting : findPendingRecords(replays)) written.push_back(waiting.claim->name);
        const RecordTable killed = recordsOnDisk(dir + "/data/records.txt").value();
        for (const Record& row : killed.rows) written.push_back(row.name);
        EXPECT_TRUE(fold(recordedScore).empty());
        expectEveryRowWithItsRun("after the next start");
        const RecordTable table = recordsOnDisk(dir + "/data/records.txt").value();
        for (const char* name : {"Q", "QQ"}) {
            if (std::count(written.begin(), written.end(), name) == 0) continue;
            EXPECT_TRUE(std::any_of(std::begin(table.rows), std::end(table.rows),
                                    [&](const Record& row) { return row.name == std::string(name); }))
                << name << " was written, and is lost";
        }
    }
    EXPECT_GT(killAt, 20u) << "every temporary file, write, sync, link, rename and removal is a kill point";
    expectEveryRowWithItsRun("saved whole");
    fs::remove_all(pristine);
}

// A pipe on which a child waits until the test lets it go on.
class GoAhead {
public:
    GoAhead() {
        if (pipe(ends) != 0) throw std::runtime_error("pipe failed");
    }
    ~GoAhead() {
        close(ends[0]);
        close(ends[1]);
    }
    void await() const {
        char byte;
        if (read(ends[0], &byte, 1) != 1) _exit(3);
    }
    void give() const {
        if (write(ends[1], "g", 1) != 1) throw std::runtime_error("write failed");
    }

private:
    int ends[2];
};

// A game whose session is played and whose save waits in a child process.
struct SavingGame {
    unsigned seed;
    std::vector<std::uint16_t> scores;
    std::vector<std::uint32_t> runStarts{};
    pid_t pid = -1;
};

// A row the table on disk should hold: an earlier session's replay (seed 0,
// the marker of its earlier replay), or a run of one of the games.
struct WantedRow {
    const char* row;  // name and score
    unsigned seed;
    std::size_t run;  // of the game with that seed; the earlier replay's marker for seed 0
};

class GamesInOneFolder : public RecordReplays {
protected:
    // The games A (21, then 40) and B (35, then 16) from the table "A 30 B 20
    // C 15 D 10 E 5", and the five best of all their runs.
    static std::vector<SavingGame> pair() { return {{11, {21, 40}}, {12, {35, 16}}}; }
    const std::vector<WantedRow> pairRows = {
        {"QQ 40", 11, 1}, {"Q 35", 12, 0}, {"A 30", 0, 100}, {"Q 21", 11, 0}, {"B 20", 0, 101}};

    // Plays the game's session, then forks the child that saves it once
    // `before` has run in it.
    template <class Before>
    void startSaving(SavingGame& g, Before before) {
        playSession(g.seed, g.scores);
        g.runStarts = runStarts;
        if ((g.pid = fork()) == 0) {
            before();
            const std::vector<std::string> failures = saveGame(*game, &*recorder, recordedScore);
            for (const std::string& failure : failures) notice(failure);
            _exit(failures.empty() ? 0 : 1);
        }
        recorder.reset();
        game.reset();
        stopHeadless();
    }

    static int exitStatus(pid_t pid) {
        int status = 0;
        waitpid(pid, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    // Whether the child has ended, or naps in its wait for the folder.
    static bool endedOrWaiting(pid_t pid) {
        long number = -1;
        std::ifstream("/proc/" + std::to_string(pid) + "/syscall") >> number;
        const std::string stat = fileText("/proc/" + std::to_string(pid) + "/stat");
        return number == SYS_nanosleep || number == SYS_clock_nanosleep || stat.find(") Z") != std::string::npos;
    }

    // The table on disk is `wanted`, row by row, each row's file the replay
    // of its own run naming its row; nothing else is left in replays/ but
    // last.rep, and the earlier replays that stay are byte for byte as they
    // were.
    void expectTable(const std::vector<WantedRow>& wanted, const std::vector<SavingGame>& games) {
        const RecordTable table = recordsOnDisk(saves() + "/records.txt").value();
        const RecordTable start = tableOf("A 30 B 20 C 15 D 10 E 5");
        for (std::size_t row = 0; row < recordRowCount; ++row) {
            const WantedRow& want = wanted[row];
            SCOPED_TRACE("row " + std::to_string(row + 1) + ", wanted " + want.row);
            EXPECT_EQ(std::string(table.rows[row].name) + " " + std::to_string(table.rows[row].score), want.row);
            const std::string bytes = fileText(rowFile(row));
            if (want.seed == 0) {
                EXPECT_EQ(bytes, earlierReplay(start.rows[want.run - 100], want.run)) << "an earlier replay changed";
                continue;
            }
            const ReplayRead read = parseReplay(bytes);
            ASSERT_TRUE(read.session && read.session->claim) << read.error;
            const auto made = std::find_if(games.begin(), games.end(), [&](auto& g) { return g.seed == want.seed; });
            EXPECT_EQ(read.session->seed, want.seed) << describe(*read.session);
            EXPECT_EQ(read.session->keptRunStart, made->runStarts.at(want.run)) << describe(*read.session);
            EXPECT_EQ(read.session->claim->name + " " + std::to_string(read.session->claim->score), want.row);
        }
        std::vector<std::string> left;
        for (const auto& entry : fs::directory_iterator(replays)) left.push_back(entry.path().filename());
        std::sort(left.begin(), left.end());
        EXPECT_EQ(left, (std::vector<std::string>{"last.rep", "proofs.txt", "record-1.rep", "record-2.rep",
                                                  "record-3.rep", "record-4.rep", "record-5.rep"}));
    }

    std::string saves() const { return dir + "/data"; }
};

// Three games ending at the same moment, each with records of its own: every
// record that belongs in the five best of all their runs is in the table,
// with its own run's replay; of two equal rows the older run's stays above.
TEST_F(GamesInOneFolder, ThreeGamesEndingTogetherKeepTheFiveBestOfAllTheirRuns) {
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        prepare("A 30 B 20 C 15 D 10 E 5", 2);
        std::vector<SavingGame> games = {{11, {21, 40}}, {12, {30, 16}}, {13, {25, 40}}};
        int go[2];
        ASSERT_EQ(pipe(go), 0);
        for (SavingGame& g : games)
            startSaving(g, [&] {
                char byte;
                close(go[1]);
                if (read(go[0], &byte, 1) < 0) _exit(3);  // all start saving when the pipe closes
            });
        close(go[0]);
        close(go[1]);
        for (const SavingGame& g : games) EXPECT_EQ(exitStatus(g.pid), 0);
        // Q 30 ties A 30, saved earlier, and stays below it.
        expectTable({{"QQ 40", 11, 1}, {"QQ 40", 13, 1}, {"A 30", 0, 100}, {"Q 30", 12, 0}, {"Q 25", 13, 0}}, games);
        end();
    }
}

// Two games, one stopped just before each of its file calls in turn while
// the other saves whole or waits for the folder the stopped one holds, in
// both orders.
TEST_F(GamesInOneFolder, PairsInterleavedAtEveryFileCallKeepBothGamesRecords) {
    for (const bool secondStops : {false, true}) {
        for (std::size_t stopAt = 1;; ++stopAt) {
            SCOPED_TRACE((secondStops ? "B stopped before file call " : "A stopped before file call ") +
                         std::to_string(stopAt));
            prepare("A 30 B 20 C 15 D 10 E 5", 2);
            std::vector<SavingGame> games = pair();
            SavingGame& stopped = games[secondStops];
            SavingGame& other = games[!secondStops];
            // Both sessions are played before either saves: a start would
            // play the other game's waiting runs again, whose scores these
            // sessions set straight into the game (the saves take them at
            // their recorded scores).
            const GoAhead stoppedGoes, otherGoes;
            startSaving(stopped, [&] {
                stoppedGoes.await();
                stopAtFileCall(stopAt);
            });
            startSaving(other, [&] { otherGoes.await(); });
            stoppedGoes.give();
            int status = 0;
            ASSERT_EQ(waitpid(stopped.pid, &status, WUNTRACED), stopped.pid);
            const bool madeFewerCalls = WIFEXITED(status);
            if (madeFewerCalls) {
                EXPECT_EQ(WEXITSTATUS(status), 0);
            }
            otherGoes.give();
            if (!madeFewerCalls) {
                EXPECT_TRUE(waitFor([&] { return endedOrWaiting(other.pid); }, 30));
                kill(stopped.pid, SIGCONT);
                EXPECT_EQ(exitStatus(stopped.pid), 0);
            }
            EXPECT_EQ(exitStatus(other.pid), 0);
            expectTable(pairRows, games);
            end();
            if (madeFewerCalls) {
                EXPECT_GT(stopAt, 20u);
                break;
            }
        }
    }
}

// A game stopped inside its save while it holds the folder, for longer than
// another game waits: the other leaves its records waiting and says so; the
// stopped one, let go on, loses nothing; the next start folds in what waits.
TEST_F(GamesInOneFolder, AGameStoppedHoldingTheFolderPastTheWaitLosesNothingOfEither) {
    // The last file call of A's save that it makes holding the folder.
    std::size_t lastHeld = 0;
    for (std::size_t stopAt = 1;; ++stopAt) {
        prepare("A 30 B 20 C 15 D 10 E 5", 2);
        SavingGame a = pair()[0];
        startSaving(a, [&] { stopAtFileCall(stopAt); });
        int status = 0;
        waitpid(a.pid, &status, WUNTRACED);
        const bool ended = WIFEXITED(status);
        if (!ended) {
            if (!FolderLock(saves(), 0).held()) lastHeld = stopAt;
            kill(a.pid, SIGCONT);
            exitStatus(a.pid);
        }
        end();
        if (ended) break;
    }
    ASSERT_GT(lastHeld, 0u);

    prepare("A 30 B 20 C 15 D 10 E 5", 2);
    std::vector<SavingGame> games = pair();
    startSaving(games[0], [&] { stopAtFileCall(lastHeld); });
    int status = 0;
    waitpid(games[0].pid, &status, WUNTRACED);
    ASSERT_TRUE(WIFSTOPPED(status));
    const std::string said = dir + "/b.stderr";
    startSaving(games[1], [&] {
        if (!freopen(said.c_str(), "w", stderr)) _exit(3);
        for (const std::string& failure : saveGame(*game, &*recorder, recordedScore)) notice(failure);
        std::fflush(stderr);
        _exit(1);
    });
    EXPECT_EQ(exitStatus(games[1].pid), 1);
    EXPECT_EQ(fileText(said),
              "zomplet: data is held by another game that does not let go: this game's new records "
              "wait in data/replays for the next game\n");
    kill(games[0].pid, SIGCONT);
    EXPECT_EQ(exitStatus(games[0].pid), 0);
    // B started from the table A had written: of its runs only the 35 made a record.
    EXPECT_EQ(findPendingRecords(replays).size(), 1u) << "B's record waits for the next game";
    EXPECT_TRUE(fold(recordedScore).empty());  // the next game
    expectTable(pairRows, games);
}

// What the game cannot read at a row's replay's name (a file of another
// account, a damaged file) is left as it is and named once; the row whose
// replay would go there keeps it under its run's own name, where --verify
// still finds its row.
TEST_F(RecordReplays, AReplayTheGameCannotReadIsLeftAsItIsAndNamedOnce) {
    struct Case {
        const char* what;
        void (*put)(const std::string& path);
        const char* reason;
    } const cases[] = {
        // A link that leads round in a circle: not even root can open it.
        {"unreadable", [](const std::string& path) { fs::create_symlink("record-2.rep", path); },
         "Too many levels of symbolic links"},
        {"damaged",
         [](const std::string& path) { std::ofstream(path, std::ios::binary) << std::string("ZOMPLAY\n\2\0junk", 14); },
         "damaged replay: wrong checksum"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        prepare("A 30 B 20 C 15 D 10 E 5", 2);
        fs::remove(rowFile(1));
        c.put(rowFile(1));
        const std::string bytes = fileText(rowFile(1));
        playSession();  // QQ 40 takes row 1 and pushes A 30 down to row 2, whose file stands in the way
        const std::string said = dir + "/said";
        const pid_t child = fork();
        if (child == 0) {
            if (!freopen(said.c_str(), "w", stderr)) _exit(3);
            const std::vector<std::string> failures = saveGame(*game, &*recorder, keptRunPlayer(game->paths));
            for (const std::string& failure : failures) notice(failure);
            std::fflush(stderr);
            _exit(failures.empty() ? 0 : 1);
        }
        int status = 0;
        waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1);
        EXPECT_EQ(fileText(said), std::string("zomplet: data/replays/record-2.rep: ") + c.reason + "; left as it is\n");
        EXPECT_EQ(fs::is_symlink(rowFile(1)), c.put == cases[0].put);
        EXPECT_EQ(fileText(rowFile(1)), bytes);

        const RecordTable table = recordsOnDisk(dir + "/data/records.txt").value();
        EXPECT_STREQ(table.rows[1].name, "A");
        const std::string own = replays + "/" + placingReplayName(100);
        EXPECT_EQ(fileText(own), earlierReplay(Record{"A", 30}, 100)) << "row 2 keeps its replay under its run's name";
        const CommandResult verified = runCommand(std::string(ZOMPLET_BINARY) + " --verify " + own);
        EXPECT_NE(verified.out.find("records row 2: A 30\n"), std::string::npos) << verified.out;
        end();
    }
}

// A first-format replay that its row does not adopt is set aside; so is the
// next one, under a name of its own: neither is ever overwritten.
TEST_F(RecordReplays, TwoSetAsideReplaysInARowBothSurvive) {
    prepare("A 30 B 20 C 16 D 10 E 5", 0);
    std::vector<std::string> kept;
    for (unsigned marker : {102u, 103u}) {
        const std::string bytes = earlierReplay(Record{"C", 15}, marker, 1);  // row 3 holds 16, not 15
        std::ofstream(rowFile(2), std::ios::binary) << bytes;
        kept.push_back(bytes);
        EXPECT_TRUE(fold(keptRunPlayer({dir + "/data", dir + "/data"})).empty());
    }
    EXPECT_EQ(fileText(replays + "/unpaired-record-3.rep"), kept[0]);
    EXPECT_EQ(fileText(replays + "/unpaired-record-3-2.rep"), kept[1]);
    EXPECT_FALSE(fs::exists(rowFile(2)));
}

// A replay claiming a row its run did not score: never paired, set aside,
// and the row's genuine replay keeps its place; --verify refuses the claim.
TEST_F(RecordReplays, AForgedClaimNeverPairsAndVerifyRefusesIt) {
    prepare("A 30 B 20 C 15 D 10 E 5", 2);
    const std::string genuine = fileText(rowFile(0));
    Session forged = parseReplay(earlierReplay(Record{"A", 30}, 1)).session.value();
    forged.runs[0].score = 29;  // the run it shows scored 29; the claim, older than the genuine one, says 30
    const std::string forgedBytes = replayBytes(forged);
    std::ofstream(replays + "/" + placingReplayName(1), std::ios::binary) << forgedBytes;
    EXPECT_TRUE(fold(keptRunPlayer({dir + "/data", dir + "/data"})).empty());
    EXPECT_EQ(fileText(rowFile(0)), genuine) << "row 1 keeps its own run's replay";
    EXPECT_EQ(fileText(replays + "/unpaired-" + placingReplayName(1)), forgedBytes) << "set aside";

    // A claim its run's recorded score agrees with: only replaying it tells.
    Session played = readReplay(ZOMPLET_ROOT "/tests/replays/record-run.rep").session.value();
    RunSummary& run = played.runs.back();
    played.keptRunStart = run.startPass;
    played.claim = RecordClaim{"F", static_cast<std::uint16_t>(run.score + 1), 1};
    const std::string scored = std::to_string(run.score);
    run.score += 1;
    const std::string path = dir + "/forged.rep";
    std::ofstream(path, std::ios::binary) << replayBytes(played);
    const CommandResult verified = runCommand("cd " + dir + " && " ZOMPLET_BINARY " --verify " + path);
    EXPECT_EQ(verified.status, 1);
    EXPECT_NE(verified.out.find("records row claimed: F " + std::to_string(run.score) +
                                " does not hold: its run scored " + scored + "\n"),
              std::string::npos)
        << verified.out;
}

// A disk with room for the saved files but not for the replays: the rows the
// session made go without, and no row takes another run's replay.
TEST_F(RecordReplays, AFullDiskLeavesNewRowsWithoutAReplayNeverWithAnother) {
    prepare("A 30 B 20 C 15 D 10 E 5", 2);
    const std::string disk = dir + "/disk";
    fs::create_directory(disk);
    if (geteuid() != 0 || mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=256k") != 0)
        GTEST_SKIP() << "a small disk needs root, to mount a tmpfs";
    struct Unmount {
        std::string at;
        ~Unmount() { umount(at.c_str()); }
    } const unmount{disk};
    fs::copy(dir + "/data", disk + "/data", fs::copy_options::recursive | fs::copy_options::copy_symlinks);
    const std::string saves = disk + "/data";
    replays = saves + "/replays";
    playSession();
    // A session long enough that its replay needs more than a page of the disk.
    for (int i = 0; i < 600; ++i) keys.clear().down(i % 2 ? SDLK_UP : SDLK_DOWN), step();
    game->paths.saves = saves;
    {
        std::ofstream filler(disk + "/filler", std::ios::binary);
        const std::string page(4096, 'x');
        while (filler.write(page.data(), page.size()) && filler.flush()) {
        }
    }
    fs::resize_file(disk + "/filler", fs::file_size(disk + "/filler") - 4096);  // one page left
    EXPECT_EQ(saveInChild(0), 1) << "the replays could not be saved, and the game says so";
    const RecordTable table = recordsOnDisk(saves + "/records.txt").value();
    EXPECT_STREQ(table.rows[0].name, "QQ") << "the table itself was saved";
    const std::vector<RecordReplay> found = findRecordReplays(replays);
    const RowReplays rows = pairRecordReplays(table, found);
    EXPECT_FALSE(rows[0]) << "the new best row has no replay";
    for (std::size_t row : {1u, 3u, 4u}) {
        ASSERT_TRUE(rows[row]) << "row " << row + 1 << " keeps its replay";
        EXPECT_EQ(found[*rows[row]].claim->name, table.rows[row].name);
    }
}

// A game killed while saving leaves hidden temporary files; the next start
// removes those of the game's own files, unless a game is saving right now.
TEST_F(RecordReplays, AKilledSavesTemporaryFilesGoAtTheNextStartUnlessOneIsSaving) {
    for (const bool saving : {false, true}) {
        SCOPED_TRACE(saving ? "another game saving" : "no game saving");
        prepare(nullptr, 0);
        const std::vector<std::string> killed = {dir + "/data/.records.txt.a1B2c3", dir + "/data/.settings.txt.Zz9Yy8",
                                                 replays + "/.last.rep.q1w2e3", replays + "/.record-3.rep.x9y8z7"};
        const std::vector<std::string> others = {dir + "/data/.notes.txt.a1B2c3", dir + "/data/.records.txt.swp",
                                                 replays + "/.record-3.rep"};
        for (const auto& file : killed) std::ofstream(file) << "half";
        for (const auto& file : others) std::ofstream(file) << "mine";
        {
            std::optional<FolderLock> held;
            if (saving) held.emplace(dir + "/data", 0);
            game = startHeadless(1, dir);
        }
        for (const auto& file : killed) EXPECT_EQ(fs::exists(file), saving) << file;
        for (const auto& file : others) EXPECT_TRUE(fs::exists(file)) << file;
        end();
    }
}

}  // namespace
