// With drawing off the passes leave the screen alone and change nothing else:
// every kept session, and a random player's, goes pass by pass through the
// same states undrawn as drawn (score, clock, places, the screen shown, the
// sounds started, the random numbers drawn) and comes to the same verdict.
// Undrawn, not one fill, blit or text render is made, so no rule needs a
// text's surface.

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <string>
#include <type_traits>
#include <vector>

#include "app/Playback.h"
#include "replay/SessionRecorder.h"
#include "tests/support/CallCounts.h"
#include "tests/support/Harness.h"
#include "tests/support/LiveObjects.h"

namespace {

template <class Slice>
void addBytes(std::string& out, const Slice& slice) {
    static_assert(std::is_trivially_copyable_v<Slice>);
    out.append(reinterpret_cast<const char*>(&slice), sizeof slice);
}

// Everything a pass decides, as bytes: each screen's slice whole, the loop's
// own fields, the saved values, the sounds and tunes started and the random
// numbers drawn since `drawsBefore`.
std::string stateAfterPass(const GameState& s, std::size_t drawsBefore) {
    std::string out;
    addBytes(out, static_cast<const SceneryState&>(s));
    addBytes(out, static_cast<const RunState&>(s));
    addBytes(out, static_cast<const PlayerState&>(s));
    addBytes(out, static_cast<const BonusState&>(s));
    addBytes(out, static_cast<const ClockState&>(s));
    addBytes(out, static_cast<const PauseState&>(s));
    addBytes(out, static_cast<const ControlsState&>(s));
    addBytes(out, static_cast<const ResultState&>(s));
    addBytes(out, static_cast<const SecretState&>(s));
    addBytes(out, s.bindings);
    addBytes(out, s.records);
    addBytes(out, s.settings);
    addBytes(out, s.sounds.started);
    addBytes(out, s.music.started);
    addBytes(out, s.music.lastLoops);
    for (const KeyLatch& latch : {s.upLatch, s.downLatch, s.enterLatch, s.leftLatch, s.rightLatch})
        out += latch.set ? '1' : '0';
    out += std::to_string(s.appRunning) + " " + std::to_string(int(s.showing)) + " " + std::to_string(int(s.phase)) +
           " " + std::to_string(s.menuCursor) + " " + std::to_string(s.subCursor) + " " + std::to_string(s.videoFlags) +
           " " + std::to_string(s.display.refusals) + " " + std::to_string(randomDraws() - drawsBefore);
    return out;
}

// Where two runs of a session first part, for the failure's message.
std::string firstDifference(const std::vector<std::string>& a, const std::vector<std::string>& b) {
    for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i)
        if (a[i] != b[i]) return "the state after pass " + std::to_string(i) + " differs";
    return a.size() == b.size() ? "none" : "one stops after " + std::to_string(std::min(a.size(), b.size()));
}

struct Played {
    std::vector<std::string> states;  // after each pass
    std::string end;                  // the verdict and the next random number
    std::size_t pixels = 0, texts = 0;
};

// Replays `session` headless from its start, drawn or not.
Played replay(const Session& session, bool drawing) {
    Playback playback(session);
    const std::size_t draws = randomDraws();
    auto game = startHeadlessWith(playback.startOptions(GamePaths{}, 32));
    game->drawing = drawing;
    Played played;
    const std::size_t pixels = pixelCalls(), texts = textsRendered();
    while (playback.step(*game)) played.states.push_back(stateAfterPass(*game, draws));
    played.pixels = pixelCalls() - pixels;
    played.texts = textsRendered() - texts;
    playback.end(*game);
    played.end = judge(session, playback, !game->appRunning).report + "next random number " +
                 std::to_string(std::rand());
    game.reset();
    stopHeadless();
    return played;
}

void expectSameUndrawn(const Session& session, const Played& drawn) {
    const Played undrawn = replay(session, false);
    EXPECT_EQ(undrawn.pixels, 0u);
    EXPECT_EQ(undrawn.texts, 0u);
    EXPECT_GT(drawn.pixels, drawn.states.size()) << "the drawn passes fill and blit";
    EXPECT_TRUE(undrawn.states == drawn.states) << firstDifference(undrawn.states, drawn.states);
    EXPECT_EQ(undrawn.end, drawn.end);
}

class UndrawnKeptSession : public ::testing::TestWithParam<const char*> {};

TEST_P(UndrawnKeptSession, GoesAsDrawnPassByPass) {
    const ReplayRead read = readReplay(std::string(ZOMPLET_ROOT "/tests/replays/") + GetParam());
    ASSERT_TRUE(read.session) << read.error;
    const Played drawn = replay(*read.session, true);
    EXPECT_NE(drawn.end.find("next random"), std::string::npos);
    expectSameUndrawn(*read.session, drawn);
}

INSTANTIATE_TEST_SUITE_P(Replays, UndrawnKeptSession,
                         ::testing::Values("record-run.rep", "secret-location.rep", "every-menu.rep"),
                         [](const auto& test) {
                             std::string name = test.param;
                             name = name.substr(0, name.find('.'));
                             std::erase(name, '-');
                             return name;
                         });

// Keys a random player presses: the menus', the run's, letters and digits
// for names and codes, and the ones the controls screen can bind.
const SDLKey randomKeys[] = {SDLK_UP, SDLK_DOWN, SDLK_LEFT, SDLK_RIGHT, SDLK_RETURN, SDLK_ESCAPE,
                             SDLK_w,  SDLK_a,    SDLK_s,    SDLK_d,     SDLK_SPACE,  SDLK_BACKSPACE,
                             SDLK_u,  SDLK_k,    SDLK_y,    SDLK_1,     SDLK_z,      SDLK_RCTRL};

// A random player, recorded at the loop's seam as the game records a
// session: each pass it may press or let go of one key, and it never chooses
// "ВЫХОД", so the session ends when the passes run out, with the window closed.
TEST(UndrawnRandomSession, GoesAsDrawnPassByPass) {
    constexpr int passes = 9000;
    std::mt19937 dice(24);
    const std::size_t draws = randomDraws();
    auto game = startHeadless(5);
    GameState& s = *game;
    SessionRecorder recorder(s, StartOptions{.seed = 5});
    Keys keys;
    Played drawn;
    std::size_t pixels = pixelCalls();
    for (int i = 0; i < passes; ++i) {
        if (dice() % 4 == 0) {
            const SDLKey key = randomKeys[dice() % std::size(randomKeys)];
            keys.state[key] = !keys.state[key];
        }
        const bool onExit = s.showing == Screen::mainMenu && s.menuCursor == menuItemCount - 1;
        if (onExit) keys.up(SDLK_RETURN);
        if (i == passes - 1) s.appRunning = false;  // the window closed
        recordedPass(s, recorder, keys.data());
        drawn.states.push_back(stateAfterPass(s, draws));
    }
    drawn.pixels = pixelCalls() - pixels;
    std::optional<Session> session = recorder.finish(s);
    game.reset();
    stopHeadless();
    ASSERT_TRUE(session);
    ASSERT_EQ(session->passCount, unsigned(passes));
    EXPECT_GE(session->runs.size(), 2u) << "the random player plays runs";
    const ReplayRead read = parseReplay(replayBytes(*session));
    ASSERT_TRUE(read.session) << read.error;

    // The drawn replay stands for the recorded play, whose end the recorder has taken.
    const Played replayed = replay(*read.session, true);
    ASSERT_TRUE(replayed.states == drawn.states) << firstDifference(replayed.states, drawn.states);
    EXPECT_EQ(replayed.end.find("session:"), std::string::npos) << replayed.end;
    expectSameUndrawn(*read.session, replayed);
}

}  // namespace
