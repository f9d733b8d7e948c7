// The gamepad and the window's focus, as the pass's input brings them: the
// pad acts as the arrows and Return in the menus, as the movement keys in a
// run, types a name arcade-style, and acts on a screen only once a pass there
// has seen it released; a playing run pauses when the player leaves the
// window. Pad play and a focus pause replay as they went.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "app/Gamepad.h"
#include "app/Playback.h"
#include "replay/SessionRecorder.h"
#include "tests/support/FakePad.h"
#include "tests/support/HeadlessTest.h"

namespace {

struct PadStep {
    const char* what;
    std::initializer_list<PadControl> pad;  // held in this pass
    std::initializer_list<SDLKey> keys;
    std::function<bool(const GameState&)> expect;
    std::function<void(GameState&)> before = [](GameState&) {};
};

using PadInput = HeadlessTest;

TEST_F(PadInput, ControlsActOnAScreenOnlyOnceAPassThereHasSeenThemReleased) {
    const auto playing = [](const GameState& g) { return g.runActive() && g.phase == RunPhase::playing; };
    const auto timeUp = [](GameState& g) {
        g.run.score = 99;  // above every row
        g.run.secondsLeft = 0;
        g.run.framesLeftInSecond = 1;
    };
    const PadStep steps[] = {
        {"Down moves the menu's cursor", {PadControl::down}, {}, [](auto& g) { return g.menus.menuCursor == 1; }},
        {"held, it moves it no further", {PadControl::down}, {}, [](auto& g) { return g.menus.menuCursor == 1; }},
        {"released", {}, {}, [](auto& g) { return g.menus.menuCursor == 1; }},
        {"the stick's Up moves it back", {PadControl::up}, {}, [](auto& g) { return g.menus.menuCursor == 0; }},
        {"released", {}, {}, [](auto& g) { return g.menus.menuCursor == 0; }},
        {"the south button is Return: a run", {PadControl::south}, {}, playing},
        {"held from the menu, it does not jump", {PadControl::south}, {}, [](auto& g) { return !g.run.jumpHeld; }},
        {"released", {}, {}, [](auto& g) { return !g.run.jumpHeld; }},
        {"pressed in the run, it jumps", {PadControl::south}, {}, [](auto& g) { return g.run.jumpHeld; }},
        {"Up jumps too, Right walks",
         {PadControl::up, PadControl::right},
         {},
         [](auto& g) { return g.run.jumpHeld && g.run.rightMomentum > 0.0f; }},
        {"Start pauses", {PadControl::start}, {}, [](auto& g) { return g.paused(); }},
        {"held into the pause, it does not resume", {PadControl::start}, {}, [](auto& g) { return g.paused(); }},
        {"released", {}, {}, [](auto& g) { return g.paused(); }},
        {"Start in the pause is Return: resumed, Up held with it not yet a jump",
         {PadControl::start, PadControl::up},
         {},
         [](auto& g) { return g.runActive() && g.phase == RunPhase::playing && !g.run.jumpHeld; }},
        {"released", {}, {}, playing},
        {"the keyboard's Escape pauses as ever", {}, {SDLK_ESCAPE}, [](auto& g) { return g.paused(); }},
        {"and its Return resumes", {}, {SDLK_RETURN}, playing},
        {"the jumps held as the time runs out", {PadControl::south, PadControl::up}, {}, playing},
        {"a record: held, they enter no name and choose no character",
         {PadControl::south, PadControl::up},
         {},
         [](auto& g) { return g.nameEntryActive() && !g.results.padTyping; },
         timeUp},
        {"still held",
         {PadControl::south, PadControl::up},
         {},
         [](auto& g) { return g.nameEntryActive() && !g.results.padTyping; }},
        {"released", {}, {}, [](auto& g) { return g.nameEntryActive(); }},
        {"Up chooses B for the marker's place",
         {PadControl::up},
         {},
         [](auto& g) { return g.results.padTyping && g.results.padChoice == 1 && g.results.nameCursor == 0; }},
        {"released", {}, {}, [](auto& g) { return g.results.padChoice == 1; }},
        {"Right types it",
         {PadControl::right},
         {},
         [](auto& g) { return g.results.nameCursor == 1 && g.results.nameBuffer[0] == 'B'; }},
        {"released", {}, {}, [](auto& g) { return g.results.nameCursor == 1; }},
        {"Down goes back to A", {PadControl::down}, {}, [](auto& g) { return g.results.padChoice == 0; }},
        {"released", {}, {}, [](auto& g) { return g.results.padChoice == 0; }},
        {"Down again", {PadControl::down}, {}, [](auto& g) { return g.results.padChoice == 36; }},
        {"released", {}, {}, [](auto& g) { return g.results.padChoice == 36; }},
        {"Right on the space types nothing",
         {PadControl::right},
         {},
         [](auto& g) { return g.results.nameCursor == 1; }},
        {"released", {}, {}, [](auto& g) { return g.results.nameCursor == 1; }},
        {"Left erases as Backspace does",
         {PadControl::left},
         {},
         [](auto& g) { return g.results.nameCursor == 0 && g.results.nameBuffer[0] == ' '; }},
        {"released", {}, {}, [](auto& g) { return g.results.nameCursor == 0; }},
        {"the keyboard types beside it", {}, {SDLK_z}, [](auto& g) { return g.results.nameBuffer[0] == 'Z'; }},
        {"released", {}, {}, [](auto& g) { return g.results.nameCursor == 1; }},
        {"the south button enters the name",
         {PadControl::south},
         {},
         [](auto& g) { return g.showing == Screen::mainMenu && std::string(g.records.rows[0].name) == "Z    "; }},
    };
    for (const PadStep& step : steps) {
        SCOPED_TRACE(step.what);
        keys.clear();
        for (PadControl control : step.pad) keys.press(control);
        for (SDLKey key : step.keys) keys.down(key);
        step.before(s);
        pass(s, keys);
        EXPECT_TRUE(step.expect(s));
    }
}

// The real devices' way in: SDL's event queue wakes the menu, the joystick's
// state is read each pass. A session played on the pad alone, its name
// included, replays to the same runs.
class PadSession : public ::testing::Test {
protected:
    // The records all at 0, so that any point the pad's player takes is one.
    PadSession() {
        std::ofstream(dir + "/data/records.txt") << "A 0 B 0 C 0 D 0 E 0";
        game = startHeadless(21, dir);
        recorder.emplace(game->startTexts, game->display.refusals, StartOptions{.seed = 21});
        fakePad::plug();
        pad.emplace();
    }
    ~PadSession() override {
        fakePad::unplug();
        recorder.reset();
        pad.reset();
        game.reset();
        stopHeadless();
        std::filesystem::remove_all(dir);
    }

    // One pass as the main loop makes it, after the pad's change came
    // through the event queue.
    void step(std::function<void()> change = [] {}) {
        change();
        SDL_Event event{};
        event.type = SDL_JOYBUTTONDOWN;
        SDL_PushEvent(&event);
        readInput(*game, input, *pad);
        recordedPass(*game, *recorder, input);
    }

    void button(int index) {
        step([&] { fakePad::button(index, true); });
        step([&] { fakePad::button(index, false); });
    }

    std::string dir = makeScratchDataDir();
    std::unique_ptr<GameState> game;
    std::optional<Gamepad> pad;
    std::optional<SessionRecorder> recorder;
    PassInput input;
};

TEST_F(PadSession, APadOnlySessionStartsARunMovesJumpsNamesTheRecordAndReplays) {
    ASSERT_TRUE(pad->present());
    ASSERT_TRUE(fakePad::open());
    button(0);  // the south button on "НОВАЯ ИГРА"
    ASSERT_TRUE(game->runActive());
    const int startX = game->run.playerX;
    for (int i = 0; i < 30; ++i) step([] { fakePad::axis(0, 30000); });  // the stick to the right
    step([] { fakePad::axis(0, 0); });
    EXPECT_GT(game->run.playerX, startX + 30);
    const int groundY = game->run.playerY;
    for (int i = 0; i < 8; ++i) step([] { fakePad::hat(SDL_HAT_UP); });  // the d-pad's up jumps
    EXPECT_LT(game->run.playerY, groundY);
    step([] { fakePad::hat(SDL_HAT_CENTERED); });
    button(7);  // Start, on a pad of the classic library's layout
    EXPECT_TRUE(game->paused());
    button(7);
    EXPECT_FALSE(game->paused());

    // Then after the bonus items on the stick, jumping for those up high,
    // until the clock runs out.
    while (!game->runOver()) {
        const int dx = game->run.itemX - game->run.playerX;
        const bool high = game->run.itemY + itemSize < game->run.playerY + game->run.playerSrc.h && std::abs(dx) < 48;
        step([&] {
            fakePad::axis(0, dx > 4 ? 32767 : dx < -4 ? -32768 : 0);
            fakePad::button(0, high);
        });
    }
    step([] {
        fakePad::axis(0, 0);
        fakePad::button(0, false);
    });
    const std::uint16_t score = game->run.score;
    ASSERT_GT(score, 0);
    ASSERT_TRUE(game->nameEntryActive());
    for (Uint8 direction : {SDL_HAT_UP, SDL_HAT_UP, SDL_HAT_RIGHT}) {  // C
        step([&] { fakePad::hat(direction); });
        step([] { fakePad::hat(SDL_HAT_CENTERED); });
    }
    button(0);
    EXPECT_STREQ(game->records.rows[0].name, "C    ");
    step([] {
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
    });
    EXPECT_FALSE(game->appRunning);

    const std::optional<Session> session = recorder->finish(seenAfterPass(*game));
    ASSERT_TRUE(session);
    recorder.reset();
    pad.reset();
    EXPECT_FALSE(fakePad::open()) << "the pad is closed again";
    game.reset();
    stopHeadless();
    fakePad::unplug();  // the replay reads no device

    const ReplayRead read = parseReplay(replayBytes(*session));
    ASSERT_TRUE(read.session) << read.error;
    Playback playback(*read.session);
    game = startHeadlessWith(playback.startOptions(GamePaths{}, 32));
    while (playback.step(*game)) {
    }
    playback.endRuns(*game);
    const Verdict verdict = judge(*read.session, playback, !game->appRunning);
    EXPECT_TRUE(verdict.asRecorded) << verdict.report;
    ASSERT_EQ(playback.runs().size(), 1u);
    EXPECT_EQ(playback.runs()[0].score, score);
    EXPECT_STREQ(game->records.rows[0].name, "C    ");
}

// Without a pad nothing is opened and nothing of the input is touched.
TEST(NoPad, NothingIsOpenedOrRead) {
    std::unique_ptr<GameState> game = startHeadless();
    {
        const Gamepad pad;
        EXPECT_FALSE(pad.present());
        PassInput input;
        input.held[PassInput::padIndex(PadControl::south)] = 7;
        pad.read(input);
        EXPECT_EQ(input.held[PassInput::padIndex(PadControl::south)], 7);
    }
    game.reset();
    stopHeadless();
}

// The player leaving the window: the window's focus lost or the window
// minimised, as SDL tells it in the pass's event.
SDL_Event leaving(Uint8 state, Uint8 gain = 0) {
    SDL_Event event{};
    event.type = SDL_ACTIVEEVENT;
    event.active.gain = gain;
    event.active.state = state;
    return event;
}

class FocusLoss : public HeadlessTest {
protected:
    FocusLoss() { recorder.emplace(s.startTexts, s.display.refusals, StartOptions{.seed = 1}); }

    void step(std::optional<SDL_Event> event = std::nullopt) {
        if (event) SDL_PushEvent(&*event);
        takeEvent(s, input);
        input.held = keys.input().held;
        recordedPass(s, *recorder, input);
    }

    void tapKey(SDLKey key) {
        SDL_Event wake{};
        wake.type = SDL_USEREVENT;  // the menus wait for an event
        keys.down(key), step(wake);
        keys.up(key), step(wake);
    }

    std::optional<SessionRecorder> recorder;
    PassInput input;
};

TEST_F(FocusLoss, PausesAPlayingRunOnlyAndTheSessionReplaysWithIt) {
    step(leaving(SDL_APPINPUTFOCUS));  // in the main menu: nothing
    EXPECT_EQ(s.showing, Screen::mainMenu);
    EXPECT_EQ(s.menus.menuCursor, 0);
    tapKey(SDLK_RETURN);
    ASSERT_TRUE(s.runActive());
    for (int i = 0; i < 20; ++i) step();
    const std::uint8_t tenths = s.run.framesLeftInSecond;
    step(leaving(SDL_APPINPUTFOCUS));
    EXPECT_TRUE(s.paused());
    EXPECT_EQ(s.run.pauseCursorY, pauseContinueY);
    EXPECT_EQ(s.sounds.started[static_cast<int>(Sound::pause)], 1u);
    for (int i = 0; i < 10; ++i) step();
    step(leaving(SDL_APPINPUTFOCUS, 1));  // back: still paused, the clock still stopped
    EXPECT_TRUE(s.paused());
    EXPECT_EQ(s.run.framesLeftInSecond, tenths);
    step(leaving(SDL_APPACTIVE));  // minimised while paused: nothing more
    EXPECT_EQ(s.sounds.started[static_cast<int>(Sound::pause)], 1u);
    tapKey(SDLK_RETURN);
    EXPECT_FALSE(s.paused());
    step(leaving(SDL_APPMOUSEFOCUS));  // only the mouse gone: the player is still there
    EXPECT_FALSE(s.paused());
    step(leaving(SDL_APPACTIVE));  // minimised while playing
    EXPECT_TRUE(s.paused());
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    step(quit);

    const ReplayRead read = parseReplay(replayBytes(*recorder->finish(seenAfterPass(s))));
    recorder.reset();
    game.reset();
    stopHeadless();
    ASSERT_TRUE(read.session) << read.error;
    Playback playback(*read.session);
    game = startHeadlessWith(playback.startOptions(GamePaths{}, 32));
    while (playback.step(*game)) {
    }
    playback.endRuns(*game);
    EXPECT_TRUE(judge(*read.session, playback, !game->appRunning).asRecorded);
    EXPECT_TRUE(game->paused()) << "the replay paused where the player left";
}

}  // namespace
