// The cost of every kind of pass, of start-up, and of the floor they are
// measured against: the real passes, headless, with scripted keys and a
// fixed seed. `make bench` prints the table.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <functional>

#include "app/MainLoop.h"
#include "app/Playback.h"
#include "bench/IdleWindow.h"
#include "bench/PassTimer.h"
#include "bench/Table.h"
#include "core/VideoMode.h"
#include "replay/SessionRecorder.h"
#include "tests/support/Harness.h"

namespace {

// A headless game for one benchmark, ended again when the benchmark is done.
struct Game {
    std::unique_ptr<GameState> state = startHeadless(1);
    GameState& s = *state;
    Keys keys;
    ~Game() {
        state.reset();
        stopHeadless();
    }

    void step() { pass(s, keys); }
};

// How many single passes each row is the median of.
constexpr int passesPerRow = 1500;

// The main menu's Return on `item`, reached with Down presses as a player would.
void chooseMenuItem(Game& g, int item) {
    for (int i = 0; i < item; ++i) tap(g.s, g.keys, SDLK_DOWN);
    tap(g.s, g.keys, SDLK_RETURN);
}

// Scripted play: a second of walking right, a second left, a jump now and then.
void holdPlayKeys(Keys& keys, unsigned frame) {
    keys.clear().down(frame % 120 < 60 ? SDLK_d : SDLK_a);
    if (frame % 45 < 12) keys.down(SDLK_w);
}

// Plays scripted frames until `wanted` holds, at most `limit` of them; starts a
// new run before the clock gets low, so that the play stays mid-run.
bool playUntil(Game& g, unsigned& frame, const std::function<bool()>& wanted, int limit = 2000) {
    for (int i = 0; i < limit; ++i) {
        if (wanted()) return true;
        if (g.s.run.secondsLeft < 10) enterScreen(g.s, Screen::run);
        holdPlayKeys(g.keys, frame++);
        g.step();
    }
    return wanted();
}

// A run played for a few seconds, from the main menu's "НОВАЯ ИГРА".
void startPlaying(Game& g, unsigned& frame) {
    chooseMenuItem(g, 0);
    playUntil(
        g, frame, [] { return false; }, 150);
    g.keys.clear();
}

// Ducks with the jump key held until the run turns into the secret location.
bool enterSecretLocation(Game& g) {
    enterScreen(g.s, Screen::run);
    g.keys.clear().down(SDLK_s).down(SDLK_w);
    for (int i = 0; i < 400 && !g.s.secretActive(); ++i) g.step();
    g.keys.clear();
    return g.s.secretActive();
}

// The frame enlarged onto a larger window before the flip, as on the classic
// library on a large desktop; the dummy driver's update costs nothing.
void enlargedFrame(benchmark::State& st, int scale) {
    Game g;
    g.s.presentation.desktop = {3840, 2160};
    g.s.presentation.windowScale = scale;
    resetVideoMode(g.s, g.s, g.s.settings);
    g.step();
    timePasses(st, ready, [&] { showFrame(g.s, g.s.screen); });
}

void floorFill(benchmark::State& st) {
    Game g;
    const Uint32 sky = SDL_MapRGB(g.s.screen->format, 92, 148, 252);
    timePasses(st, ready, [&] { SDL_FillRect(g.s.screen, nullptr, sky); });
}

void oneText(benchmark::State& st) {
    Game g;
    timePasses(st, ready, [&] { drawTransientText(g.s, g.s.bigFont.get(), "89.9", g.s.textColour, 680, 40); });
}

// Mid-play, with the session's recording at the loop's seam or without.
void runMidPlay(benchmark::State& st, bool recorded) {
    Game g;
    SessionRecorder recorder(g.s.startTexts, g.s.display.refusals, StartOptions{.seed = 1});
    unsigned frame = 0;
    startPlaying(g, frame);
    const auto hazardCrossing = [&] {
        return g.s.runActive() && g.s.run.hazardActive && g.s.run.hazardX > -16 && g.s.run.hazardX < 800;
    };
    const auto step = [&] {
        holdPlayKeys(g.keys, frame++);
        if (recorded)
            recordedPass(g.s, recorder, g.keys.input());
        else
            g.step();
    };
    timePasses(
        st, [&] { return playUntil(g, frame, hazardCrossing); }, step);
}

void runPaused(benchmark::State& st) {
    Game g;
    unsigned frame = 0;
    startPlaying(g, frame);
    g.s.phase = RunPhase::paused;
    timePasses(
        st, [&] { return g.s.paused() && g.s.runActive(); }, [&] { g.step(); });
}

// Lets the clock run out with `score` in the last frame of a run.
void runOutOfTime(Game& g, std::uint16_t score) {
    unsigned frame = 0;
    startPlaying(g, frame);
    g.s.run.score = score;
    g.s.run.secondsLeft = 0;
    g.s.run.framesLeftInSecond = 1;
    g.step();
}

void runNameEntry(benchmark::State& st) {
    Game g;
    runOutOfTime(g, 60);
    for (SDLKey letter : {SDLK_z, SDLK_o, SDLK_m}) tap(g.s, g.keys, letter);
    timePasses(
        st, [&] { return g.s.runActive() && g.s.nameEntryActive(); }, [&] { g.step(); });
}

void runOverScreen(benchmark::State& st) {
    Game g;
    runOutOfTime(g, 0);
    timePasses(
        st, [&] { return g.s.runActive() && g.s.runOver() && !g.s.nameEntryActive(); }, [&] { g.step(); });
}

// A menu screen reached from the main menu's item `item`, or the main menu itself for -1.
void menuScreen(benchmark::State& st, int item, Screen screen) {
    Game g;
    if (item >= 0) chooseMenuItem(g, item);
    timePasses(
        st, [&] { return g.s.showing == screen; }, [&] { g.step(); });
}

void secretFade(benchmark::State& st) {
    Game g;
    const auto fading = [&] {
        return g.s.secretActive() && g.s.secret.secretFading ? true : enterSecretLocation(g) && g.s.secret.secretFading;
    };
    timePasses(st, fading, [&] { g.step(); });
}

void secretCaption(benchmark::State& st) {
    Game g;
    // The whole message typed out and the hint shown: the caption pass from then on.
    const bool there = enterSecretLocation(g);
    for (int i = 0; there && i < 252 + 545; ++i) g.step();
    timePasses(
        st, [&] { return g.s.secretActive() && !g.s.secret.secretFading; }, [&] { g.step(); });
}

// A scripted session of some 21 whole runs: "НОВАЯ ИГРА", the scripted play
// until the clock runs out, then a name for a record ("Z") or back to the
// menu, and again; the window closed after the last pass. Played undrawn,
// which goes exactly as drawn, so that making it takes a moment.
Session scriptedSession(std::uint32_t passes) {
    Game g;
    g.s.drawing = false;
    SessionRecorder recorder(g.s.startTexts, g.s.display.refusals, StartOptions{.seed = 1});
    unsigned frame = 0;
    for (std::uint32_t i = 0; i < passes; ++i) {
        if (g.s.runActive() && !g.s.runOver()) {
            holdPlayKeys(g.keys, frame++);
        } else if (g.s.nameEntryActive()) {
            const bool typed = g.s.results.nameCursor > 0;
            g.keys.clear().down(SDLK_z);
            if (typed) g.keys.down(SDLK_RETURN);
        } else {
            // The menu's Return and the run-over screen's: pressed, let go, pressed.
            const bool wasDown = g.keys.state.held[SDLK_RETURN];
            g.keys.clear();
            if (!wasDown) g.keys.down(SDLK_RETURN);
        }
        if (i + 1 == passes) g.keys.closeWindow();
        recordedPass(g.s, recorder, g.keys.input());
    }
    return *recorder.finish(seenAfterPass(g.s));
}

// zomplet --verify at its core: the whole session replayed undrawn from a
// fresh start; the row's figures are per pass.
void verification(benchmark::State& st) {
    constexpr std::uint32_t passes = 104000;
    const Session session = scriptedSession(passes);
    std::optional<Playback> playback;
    std::unique_ptr<GameState> game;
    const auto freshGame = [&] {
        if (game) {
            game.reset();
            stopHeadless();
        }
        playback.emplace(session);
        game = startHeadlessWith(playback->startOptions(GamePaths{}, 32));
        game->drawing = false;
        return true;
    };
    timePasses(
        st, freshGame,
        [&] {
            while (playback->step(*game)) {
            }
            playback->endRuns(*game);
        },
        1);
    const Verdict verdict = judge(session, *playback, !game->appRunning);
    game.reset();
    stopHeadless();
    if (!verdict.asRecorded) st.SkipWithError(("the session did not replay as recorded: " + verdict.report).c_str());
    for (const char* perPass : {counter::medianNs, counter::texts, counter::heapBlocks})
        st.counters[perPass] = st.counters[perPass] / passes;
    st.counters[counter::runs] = static_cast<double>(session.runs.size());
}

void startUpToFirstMenuPass(benchmark::State& st) {
    std::string dir;
    std::unique_ptr<GameState> game;
    const auto freshFolder = [&] {
        if (!dir.empty()) {
            game.reset();
            stopHeadless();
            std::filesystem::remove_all(dir);
        }
        dir = makeScratchDataDir();
        return true;
    };
    timePasses(
        st, freshFolder, [&] { game = startHeadless(1, dir); }, 0);
    game.reset();
    stopHeadless();
    std::filesystem::remove_all(dir);
}

void registerRows() {
    using benchmark::RegisterBenchmark;
    const auto row = [](const char* label, Target target, auto fn) {
        RegisterBenchmark(rowName(label, target).c_str(), fn)->Iterations(passesPerRow);
    };
    const auto menu = [&](const char* label, int item, Screen screen) {
        row(label, Target::pass, [item, screen](benchmark::State& st) { menuScreen(st, item, screen); });
    };
    row("floor: one full-window fill", Target::floor, floorFill);
    row("one digit text: render, draw, free", Target::pass, oneText);
    row("run frame, mid-play", Target::runFrame, [](benchmark::State& st) { runMidPlay(st, false); });
    row("run frame, mid-play, recorded", Target::runFrame, [](benchmark::State& st) { runMidPlay(st, true); });
    row("run frame, paused", Target::runFrame, runPaused);
    row("run frame, name entry", Target::runFrame, runNameEntry);
    row("run frame, run-over screen", Target::runFrame, runOverScreen);
    menu("main menu", -1, Screen::mainMenu);
    menu("records", 1, Screen::records);
    menu("settings", 2, Screen::settings);
    menu("controls", 3, Screen::controls);
    menu("help", 4, Screen::help);
    row("secret location, fade", Target::pass, secretFade);
    row("secret location, caption", Target::pass, secretCaption);
    RegisterBenchmark(rowName("--verify: a pass of a 104 000-pass session, undrawn", Target::verify).c_str(),
                      verification)
        ->Iterations(5);
    row("frame enlarged ×2 into the window", Target::present, [](benchmark::State& st) { enlargedFrame(st, 2); });
    row("frame enlarged ×3 into the window", Target::present, [](benchmark::State& st) { enlargedFrame(st, 3); });
    RegisterBenchmark(rowName("start-up to the first menu pass", Target::startUp).c_str(), startUpToFirstMenuPass)
        ->Iterations(7);
    RegisterBenchmark(rowName("main menu waiting, real window: processor time of an idle second", Target::idle).c_str(),
                      idleMainMenuInAWindow)
        ->Iterations(3);
    const auto window = [](const char* label, Target target, WindowLibrary library) {
        RegisterBenchmark(rowName(label, target).c_str(), [library](benchmark::State& st) {
            runInAWindow(st, library);
        })->Iterations(5);
    };
    window("classic SDL 1.2", Target::windowClassic, {"", {}});
    window("sdl12-compat, as the game sets it up", Target::windowCompat, {ZOMPLET_SDL12_COMPAT_DIR, {}});
    // The player's own renderer wins over the game's choice: OpenGL, SDL 2's
    // first choice, is the library's own set-up, as the game had it before.
    window("sdl12-compat, as the library sets itself up (OpenGL)", Target::windowCompared,
           {ZOMPLET_SDL12_COMPAT_DIR, {"SDL_RENDER_DRIVER=opengl"}});
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    registerRows();
    TableReporter table;
    benchmark::RunSpecifiedBenchmarks(&table);
    benchmark::Shutdown();
    return table.allMet() ? 0 : 1;
}
