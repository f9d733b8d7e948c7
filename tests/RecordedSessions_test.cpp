// The sessions kept in tests/replays, replayed headless: each one must come to
// the runs and the screens that tests/replays/expected.txt lists for it, and
// end where its recording ended. They guard the whole game at once: a change
// to any pass, random draw, picture or text shows here. A change that alters
// them on purpose records them anew with `make replays`.

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/Playback.h"
#include "tests/support/Harness.h"
#include "tests/support/KeptSessions.h"
#include "tests/support/LiveObjects.h"

namespace {

const std::string folder = ZOMPLET_ROOT "/tests/replays";

struct Expected {
    std::vector<RunSummary> runs;
    std::map<std::uint32_t, std::string> screens;  // pass -> "hash what it shows"
};

std::map<std::string, Expected> readExpected() {
    std::map<std::string, Expected> sessions;
    std::ifstream in(folder + "/expected.txt");
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream words(line);
        std::string name, kind;
        words >> name >> kind;
        if (kind == "run") {
            unsigned number = 0, score = 0, passes = 0;
            words >> number >> score >> passes;
            sessions[name].runs.push_back({0, passes, static_cast<std::uint16_t>(score)});
        } else {
            std::uint32_t pass = 0;
            std::string rest;
            words >> pass >> std::ws;
            std::getline(words, rest);
            sessions[name].screens[pass] = rest;
        }
    }
    return sessions;
}

std::string hashText(std::uint64_t hash) {
    std::ostringstream text;
    text << std::hex << hash;
    return text.str();
}

class RecordedSessions : public ::testing::TestWithParam<const char*> {
protected:
    ~RecordedSessions() override { stopHeadless(); }
};

TEST_P(RecordedSessions, ReplaysToItsRunsAndScreens) {
    const std::string name = GetParam();
    const auto sessions = readExpected();
    ASSERT_EQ(sessions.count(name), 1u) << "expected.txt lists " << name;
    const Expected& expected = sessions.at(name);
    const ReplayRead read = readReplay(folder + "/" + name);
    ASSERT_TRUE(read.session) << read.error;
    const Session& session = *read.session;
    Playback playback(session);
    const auto game = startHeadlessWith(playback.startOptions(GamePaths{}, 32));
    while (playback.step(*game)) {
        const auto screen = expected.screens.find(playback.passesPlayed() - 1);
        if (screen == expected.screens.end()) continue;
        const std::string& want = screen->second;
        EXPECT_EQ(hashText(screenHash(game->screen)), want.substr(0, want.find(' ')))
            << "after pass " << screen->first << ": " << want.substr(want.find(' ') + 1);
    }
    playback.endRuns(*game);
    const Verdict verdict = judge(session, playback, !game->appRunning);
    EXPECT_TRUE(verdict.asRecorded) << verdict.report;
    ASSERT_EQ(playback.runs().size(), expected.runs.size()) << verdict.report;
    for (std::size_t i = 0; i < expected.runs.size(); ++i) {
        EXPECT_EQ(playback.runs()[i].score, expected.runs[i].score) << "run " << i + 1;
        EXPECT_EQ(playback.runs()[i].passes, expected.runs[i].passes) << "run " << i + 1;
    }
}

INSTANTIATE_TEST_SUITE_P(Kept, RecordedSessions, keptSessions(), keptSessionName);

}  // namespace
