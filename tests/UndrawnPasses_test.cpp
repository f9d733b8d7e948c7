// With drawing off the passes leave the screen alone and change nothing else:
// every kept session, and a random player's, goes pass by pass through the
// same states undrawn as drawn (score, clock, places, the screen shown, the
// sounds started, the random numbers drawn) and comes to the same verdict.
// Undrawn, not one fill, blit or text render is made, so no rule needs a
// text's surface.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <random>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

#include "app/Playback.h"
#include "replay/SessionRecorder.h"
#include "tests/support/CallCounts.h"
#include "tests/support/Harness.h"
#include "tests/support/KeptSessions.h"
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
    addBytes(out, s.scenery);
    addBytes(out, s.run);
    addBytes(out, s.menus);
    addBytes(out, s.results);
    addBytes(out, s.secret);
    addBytes(out, s.bindings);
    addBytes(out, s.records);
    addBytes(out, s.settings);
    addBytes(out, s.sounds.started);
    addBytes(out, s.music.started);
    addBytes(out, s.music.lastLoops);
    for (const KeyLatch& latch :
         {s.menus.upLatch, s.menus.downLatch, s.enterLatch, s.menus.leftLatch, s.menus.rightLatch})
        out += latch.set ? '1' : '0';
    out += std::to_string(s.appRunning) + " " + std::to_string(int(s.showing)) + " " + std::to_string(int(s.phase)) +
           " " + std::to_string(s.menus.menuCursor) + " " + std::to_string(s.menus.subCursor) + " " +
           std::to_string(s.videoFlags) + " " + std::to_string(s.display.refusals) + " " +
           std::to_string(randomDraws() - drawsBefore);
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
    playback.endRuns(*game);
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

INSTANTIATE_TEST_SUITE_P(Replays, UndrawnKeptSession, keptSessions(), keptSessionName);

// A random player's next key outside a running run: in the main menu the
// way to the item it is going for, then Return; back at once from the
// records and the help; anything on the settings; the jump key bound to
// Space on the controls; back into the run from the pause; a name of
// letters and digits, or none, at the name entry; Return on the run-over screen.
SDLKey keyOutsideRun(const GameState& s, std::mt19937& dice, int item) {
    const auto pick = [&](std::initializer_list<SDLKey> keys) { return keys.begin()[dice() % keys.size()]; };
    switch (s.showing) {
        case Screen::mainMenu:
            if (s.menus.menuCursor != item) return s.menus.menuCursor < item ? SDLK_DOWN : SDLK_UP;
            return SDLK_RETURN;
        case Screen::settings: return pick({SDLK_UP, SDLK_DOWN, SDLK_LEFT, SDLK_RIGHT, SDLK_RETURN});
        case Screen::controls:  // the jump key bound to Space, then "НАЗАД"
            if (s.menus.awaitingKey) return SDLK_SPACE;
            if (s.menus.subCursor == 0 && s.bindings.slots[0] != SDLK_SPACE) return SDLK_RETURN;
            return s.menus.subCursor < keySlotCount ? SDLK_DOWN : SDLK_RETURN;
        case Screen::run:
            if (s.paused()) return pick({SDLK_UP, SDLK_RETURN});
            if (s.nameEntryActive()) return pick({SDLK_z, SDLK_o, SDLK_1, SDLK_BACKSPACE, SDLK_RETURN});
            return SDLK_RETURN;
        default: return SDLK_RETURN;
    }
}

const SDLKey runKeys[] = {SDLK_a, SDLK_d, SDLK_w, SDLK_s, SDLK_LEFT, SDLK_RIGHT, SDLK_UP, SDLK_DOWN};

// A random player, recorded at the loop's seam as the game records a
// session. In a run it presses and lets go of the run's keys at random and
// now and then pauses; elsewhere it taps one key at a time; it lets go of
// every key when the screen changes. From the main menu it goes for a run
// half the time and for another screen the other half, never for "ВЫХОД":
// the session ends when the passes run out, with the window closed.
TEST(UndrawnRandomSession, GoesAsDrawnPassByPass) {
    constexpr int passes = 16000;
    std::mt19937 dice(24);
    const std::size_t draws = randomDraws();
    auto game = startHeadless(5);
    GameState& s = *game;
    SessionRecorder recorder(s.startTexts, s.display.refusals, StartOptions{.seed = 5});
    Keys keys;
    Played drawn;
    std::set<Screen> screens;
    int runsOver = 0, item = 0;
    for (int i = 0; i < passes; ++i) {
        if (s.runActive() && !s.runOver() && !s.paused()) {
            if (dice() % 4 == 0) {
                const SDLKey key = runKeys[dice() % std::size(runKeys)];
                keys.state.held[key] = !keys.state.held[key];
            }
            if (dice() % 3000 == 0) keys.clear().down(SDLK_ESCAPE);
        } else if (dice() % 3 == 0) {
            const bool tapping = std::find(keys.state.held.begin(), keys.state.held.end(), 1) != keys.state.held.end();
            keys.clear();
            if (!tapping) keys.down(keyOutsideRun(s, dice, item));
        }
        if (i == passes - 1) keys.closeWindow();
        const Screen before = s.showing;
        const bool wasOver = s.runOver();
        recordedPass(s, recorder, keys.input());
        drawn.states.push_back(stateAfterPass(s, draws));
        screens.insert(s.showing);
        runsOver += s.runOver() && !wasOver;
        if (s.showing == before) continue;
        keys.clear();  // a new screen: the player lets go and looks
        if (s.showing == Screen::mainMenu) item = dice() % 2 ? 0 : 1 + int(dice() % 4);  // "НОВАЯ ИГРА" or another
    }
    std::optional<Session> session = recorder.finish(seenAfterPass(s));
    game.reset();
    stopHeadless();
    ASSERT_TRUE(session);
    ASSERT_EQ(session->passCount, unsigned(passes));
    EXPECT_GE(runsOver, 2) << "the random player plays runs to their end";
    EXPECT_EQ(screens.size(), 6u) << "every screen but the secret location";
    const ReplayRead read = parseReplay(replayBytes(*session));
    ASSERT_TRUE(read.session) << read.error;

    // The drawn replay stands for the recorded play, whose end the recorder has taken.
    const Played replayed = replay(*read.session, true);
    ASSERT_TRUE(replayed.states == drawn.states) << firstDifference(replayed.states, drawn.states);
    EXPECT_EQ(replayed.end.find("session:"), std::string::npos) << replayed.end;
    expectSameUndrawn(*read.session, replayed);
}

}  // namespace
