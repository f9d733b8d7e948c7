// A record's replay counts only once the run it shows, played again from its
// session's start by the rules alone, ends with the score its row claims:
// genuine runs go into the table, forged claims are set aside and --verify
// refuses them. Each replay is played once, and its run's score remembered
// by the replay's bytes.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/Playback.h"
#include "app/RunProof.h"
#include "replay/KeptReplays.h"
#include "replay/RecordPairing.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/Harness.h"
#include "tests/support/KeptSessions.h"

namespace fs = std::filesystem;

namespace {

Session keptSession(const char* file) {
    return readReplay(std::string(ZOMPLET_ROOT "/tests/replays/") + file).session.value();
}

const GamePaths gamePaths{ZOMPLET_ROOT "/data", ZOMPLET_ROOT "/data"};

// Played again by the rules alone, with no window or sound device and
// nothing of SDL started, every run of every kept session ends as recorded.
class RulesAlone : public ::testing::TestWithParam<const char*> {};

TEST_P(RulesAlone, EndEveryKeptRunAsRecorded) {
    Session session = keptSession(GetParam());
    ASSERT_FALSE(session.runs.empty());
    for (const RunSummary& run : session.runs) {
        session.keptRunStart = run.startPass;
        EXPECT_EQ(keptRunScore(session, gamePaths), run.score) << "the run from pass " << run.startPass;
    }
    session.keptRunStart = session.runs.front().startPass + 1;
    EXPECT_EQ(keptRunScore(session, gamePaths), -1) << "no run starts there";
    EXPECT_EQ(keptRunScore(session, GamePaths{"/nonexistent", "/nonexistent"}), std::nullopt)
        << "without the pictures the rules measure, nothing is decided";
}

INSTANTIATE_TEST_SUITE_P(Replays, RulesAlone, keptSessions(), keptSessionName);

// record-run.rep's run (53 points, typed DUSKY) as a record's replay claiming
// the row "F <claimed>", its run recorded as scoring `recorded`.
std::string recordRunReplay(std::uint16_t claimed, std::uint16_t recorded, std::uint64_t runId = 7) {
    Session session = keptSession("record-run.rep");
    RunSummary& run = session.runs.back();
    session.keptRunStart = run.startPass;
    run.score = recorded;
    session.claim = RecordClaim{"F", claimed, runId};
    return replayBytes(session);
}

class ClaimsProved : public ::testing::Test {
protected:
    ClaimsProved() {
        dir = makeScratchDataDir();
        saves = dir + "/data";
        replays = saves + "/replays";
        fs::create_directory(replays);
        std::ofstream(saves + "/records.txt") << "A 30 B 20 C 15 D 10 E 5";
    }
    ~ClaimsProved() override { fs::remove_all(dir); }

    void put(const std::string& file, const std::string& bytes) const {
        std::ofstream(replays + "/" + file, std::ios::binary) << bytes;
    }

    // Every waiting record folded in, each run not yet known played again
    // and counted.
    std::vector<std::string> fold(bool canPlay = true) {
        KeptRunPlayer play;
        if (canPlay)
            play = [this](const Session& session) {
                ++plays;
                return keptRunScore(session, gamePaths);
            };
        return foldRecords(saves, {}, play);
    }

    std::string bestRow() const {
        const Record best = recordsOnDisk(saves + "/records.txt").value().rows[0];
        return std::string(best.name) + " " + std::to_string(best.score);
    }

    std::string dir, saves, replays;
    int plays = 0;
};

// A waiting record goes in only when its run bears out its claim; one that
// does not is set aside whole, and --verify refuses it with status 1.
TEST_F(ClaimsProved, OnlyARunThatScoredItsClaimGoesIn) {
    const struct Case {
        const char* what;
        std::uint16_t claimed, recorded;
        bool holds;
    } cases[] = {
        {"genuine", 53, 53, true},
        {"a claim above its run's score", 54, 53, false},
        {"the run's recorded score edited to match", 54, 54, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const auto& entry : fs::directory_iterator(replays)) fs::remove(entry.path());
        std::ofstream(saves + "/records.txt") << "A 30 B 20 C 15 D 10 E 5";
        const std::string bytes = recordRunReplay(c.claimed, c.recorded);
        const std::string waiting = pendingReplayName(7, 0);
        put(waiting, bytes);
        EXPECT_TRUE(fold().empty());
        EXPECT_FALSE(fs::exists(replays + "/" + waiting));
        if (c.holds) {
            EXPECT_EQ(bestRow(), "F 53");
            EXPECT_EQ(fileText(replays + "/record-1.rep"), bytes);
            continue;
        }
        EXPECT_EQ(bestRow(), "A 30") << "the table as it was";
        EXPECT_FALSE(fs::exists(replays + "/record-1.rep"));
        const std::string setAside = replays + "/unpaired-" + waiting;
        EXPECT_EQ(fileText(setAside), bytes) << "set aside whole";
        const CommandResult verified = runCommand("cd " + dir + " && " ZOMPLET_BINARY " --verify " + setAside);
        EXPECT_EQ(verified.status, 1) << verified.out << verified.err;
        EXPECT_NE(verified.out.find("records row claimed: F 54 does not hold: its run scored 53\n"), std::string::npos)
            << verified.out;
    }
}

// A replay claiming the same row as a genuine one, older so that it would
// pair first, whose run scored 1: set aside, and the genuine one stays.
TEST_F(ClaimsProved, AForgedTwinNeverTakesAGenuineReplaysPlace) {
    const std::string genuine = recordRunReplay(53, 53, 7);
    put(pendingReplayName(7, 0), genuine);
    ASSERT_TRUE(fold().empty());
    Session twin = keptSession("every-menu.rep");
    twin.keptRunStart = twin.runs.back().startPass;
    twin.runs.back().score = 53;
    twin.claim = RecordClaim{"F", 53, 3};
    const std::string forged = replayBytes(twin);
    put(placingReplayName(3), forged);
    EXPECT_TRUE(fold().empty());
    EXPECT_EQ(bestRow(), "F 53");
    EXPECT_EQ(fileText(replays + "/record-1.rep"), genuine);
    EXPECT_EQ(fileText(replays + "/unpaired-" + placingReplayName(3)), forged);
}

// Each replay is played once: renamed it keeps its run's score; edited, or
// with the file of scores damaged, it is played again; and a game that cannot
// play runs now leaves what waits for one that can.
TEST_F(ClaimsProved, ARunIsPlayedOnceAndRememberedByTheReplaysBytes) {
    const std::string bytes = recordRunReplay(53, 53);
    put(pendingReplayName(7, 0), bytes);
    ASSERT_TRUE(fold().empty());
    EXPECT_EQ(plays, 1);
    ASSERT_EQ(fileText(replays + "/record-1.rep"), bytes) << "the waiting record went in";

    fs::rename(replays + "/record-1.rep", replays + "/" + placingReplayName(7));
    EXPECT_TRUE(fold().empty());
    EXPECT_EQ(plays, 1) << "renamed, the same bytes";
    EXPECT_EQ(fileText(replays + "/record-1.rep"), bytes);

    Session edited = parseReplay(bytes).session.value();
    edited.gameVersion = "0.9.0";
    const std::string editedBytes = replayBytes(edited);
    put("record-1.rep", editedBytes);
    EXPECT_TRUE(fold().empty());
    EXPECT_EQ(plays, 2) << "edited";

    for (const char* damage : {"junk\n", "", "00000000 53\n"}) {
        SCOPED_TRACE(std::string("proofs.txt: ") + damage);
        std::ofstream(replays + "/proofs.txt") << damage;
        const int before = plays;
        EXPECT_TRUE(fold().empty());
        EXPECT_EQ(plays, before + 1);
        EXPECT_EQ(bestRow(), "F 53");
        EXPECT_EQ(fileText(replays + "/record-1.rep"), editedBytes) << "no record lost";
    }

    const std::string second = recordRunReplay(53, 53, 9);
    put(pendingReplayName(9, 0), second);
    const int before = plays;
    EXPECT_TRUE(fold(false).empty());
    EXPECT_EQ(fileText(replays + "/" + pendingReplayName(9, 0)), second) << "left waiting as it is";
    EXPECT_EQ(std::string(recordsOnDisk(saves + "/records.txt").value().rows[1].name), "A");
    EXPECT_TRUE(fold().empty());
    EXPECT_EQ(plays, before + 1);
    EXPECT_EQ(std::string(recordsOnDisk(saves + "/records.txt").value().rows[1].name), "F");
    EXPECT_EQ(fileText(replays + "/record-2.rep"), second);
}

}  // namespace

namespace {

// A start folds in a record another game left waiting, playing its run
// again, before the session's random numbers are seeded: the session goes as
// it would have in a folder where nothing waits.
TEST_F(ClaimsProved, AStartPlaysWaitingRunsBeforeItsSessionDrawsANumber) {
    put(pendingReplayName(7, 0), recordRunReplay(53, 53));
    const auto firstDraws = [&] {
        auto game = startHeadless(5, dir);
        const std::string draws = std::to_string(game->scenery.cloudSpeedA) + " " +
                                  std::to_string(game->scenery.cloudSpeedB) + " " + std::to_string(std::rand());
        game.reset();
        stopHeadless();
        return draws;
    };
    const std::string afterFolding = firstDraws();
    EXPECT_EQ(bestRow(), "F 53") << "folded in at the start";
    EXPECT_EQ(afterFolding, firstDraws());
}

}  // namespace
