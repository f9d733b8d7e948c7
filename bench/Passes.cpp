// The cost of every kind of pass, of start-up, and of the floor they are
// measured against: the real passes, headless, with scripted keys and a
// fixed seed. `make bench` prints the table.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <functional>

#include "app/MainLoop.h"
#include "bench/IdleWindow.h"
#include "bench/PassTimer.h"
#include "bench/Table.h"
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
        if (g.s.secondsLeft < 10) startRun(g.s);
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
    startRun(g.s);
    g.keys.clear().down(SDLK_s).down(SDLK_w);
    for (int i = 0; i < 400 && !g.s.secretActive(); ++i) g.step();
    g.keys.clear();
    return g.s.secretActive();
}

void floorFill(benchmark::State& st) {
    Game g;
    const Uint32 sky = SDL_MapRGB(g.s.screen->format, 92, 148, 252);
    timePasses(st, ready, [&] { SDL_FillRect(g.s.screen, nullptr, sky); });
}

void oneText(benchmark::State& st) {
    Game g;
    timePasses(st, ready, [&] { drawTransientText(g.s.screen, g.s.bigFont.get(), "89.9", g.s.textColour, 680, 40); });
}

// Mid-play, with the session's recording at the loop's seam or without.
void runMidPlay(benchmark::State& st, bool recorded) {
    Game g;
    SessionRecorder recorder(g.s, StartOptions{.seed = 1});
    unsigned frame = 0;
    startPlaying(g, frame);
    const auto hazardCrossing = [&] {
        return g.s.runActive() && g.s.hazardActive && g.s.hazardX > -16 && g.s.hazardX < 800;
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
    g.s.score = score;
    g.s.secondsLeft = 0;
    g.s.framesLeftInSecond = 1;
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
        return g.s.secretActive() && g.s.secretFading ? true : enterSecretLocation(g) && g.s.secretFading;
    };
    timePasses(st, fading, [&] { g.step(); });
}

void secretCaption(benchmark::State& st) {
    Game g;
    // The whole message typed out and the hint shown: the caption pass from then on.
    const bool there = enterSecretLocation(g);
    for (int i = 0; there && i < 252 + 545; ++i) g.step();
    timePasses(
        st, [&] { return g.s.secretActive() && !g.s.secretFading; }, [&] { g.step(); });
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
    RegisterBenchmark(rowName("start-up to the first menu pass", Target::startUp).c_str(), startUpToFirstMenuPass)
        ->Iterations(7);
    RegisterBenchmark(rowName("main menu waiting, real window: processor time of an idle second", Target::idle).c_str(),
                      idleMainMenuInAWindow)
        ->Iterations(3);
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
