#include "app/MainLoop.h"

#include <cstdlib>
#include <string>
#include <vector>

#include "app/GameState.h"
#include "app/Notice.h"
#include "menus/MainMenu.h"
#include "replay/SessionRecorder.h"
#include "results/ResultScreens.h"
#include "run/RunFrame.h"
#include "run/Scenery.h"
#include "secret/SecretLocation.h"

namespace {

constexpr std::uint32_t frameMs = 16;

// The saved files, or a replay's recorded texts of them with its display's
// answers; a replay never reads or writes the player's files.
void readStartTexts(GameState& s, const StartOptions& options) {
    if (!options.replay) {
        for (const std::string& problem : readSavedFiles(s, s.paths.saves)) notice(problem);
        return;
    }
    s.startTexts = options.replay->texts;
    takeSavedTexts(s);
    s.display.replayed = true;
    s.display.refuseFullScreen = options.replay->fullScreenRefused;
}

// Whether the display refused the full screen just asked for.
bool fullScreenRefused(const GameState& s) {
    return s.display.replayed ? s.display.refuseFullScreen : s.screen == nullptr;
}

}  // namespace

void startUp(GameState& s, const StartOptions& options) {
    std::srand(options.seed);
    SDL_putenv(const_cast<char*>("SDL_VIDEO_CENTERED=true"));
    // On sdl12-compat the full screen is the 800 x 600 picture stretched by
    // SDL 2, smoothed unless told otherwise: keep the pixels sharp, unless
    // the player chose a method. The classic library reads nothing of it.
    setenv("SDL12COMPAT_SCALE_METHOD", "nearest", 0);
    if (SDL_Init(SDL_INIT_VIDEO) < 0) throw StartupError(std::string("SDL_Init: ") + SDL_GetError());
    drawCloudSpeeds(s);  // every other field has its start value already
    s.paths = options.paths;
    readStartTexts(s, options);
    if (options.windowed) s.settings.fullscreen = 0;  // as if switched off on the settings screen
    if (s.settings.fullscreen) s.videoFlags |= SDL_FULLSCREEN;
    SDL_WM_SetCaption("Zomplet", nullptr);
    loadIcon(s);
    s.videoDepth = options.depth;
    if (!setVideoMode(s)) throw StartupError(std::string("SDL_SetVideoMode: ") + SDL_GetError());
    loadAssets(s);
    layoutWorld(s);
    renderRecordTexts(s);
}

bool setVideoMode(GameState& s) {
    auto setMode = [&](std::uint32_t flags) {
        s.screen = SDL_SetVideoMode(windowWidth, windowHeight, s.videoDepth, flags);
    };
    // A replay shows in the window whatever the session asked for.
    setMode(s.display.replayed ? s.videoFlags & ~std::uint32_t(SDL_FULLSCREEN) : s.videoFlags);
    if (!(s.videoFlags & SDL_FULLSCREEN) || !fullScreenRefused(s)) return s.screen != nullptr;
    // A display smaller than the game, say: the window will do.
    ++s.display.refusals;
    if (!s.display.replayed) notice(std::string("full screen refused (") + SDL_GetError() + "), playing in the window");
    s.videoFlags &= ~std::uint32_t(SDL_FULLSCREEN);
    s.settings.fullscreen = 0;
    setMode(s.videoFlags);
    return s.screen != nullptr;
}

void resetVideoMode(GameState& s) {
    if (setVideoMode(s)) return;
    notice(std::string("SDL_SetVideoMode: ") + SDL_GetError() + ", the game ends");
    s.screen = SDL_CreateRGBSurface(SDL_SWSURFACE, windowWidth, windowHeight, 32, 0, 0, 0, 0);
    s.appRunning = false;
    s.windowLost = true;
}

void takeEvent(GameState& s) {
    const int got = s.runActive || s.secretActive ? SDL_PollEvent(&s.event) : SDL_WaitEvent(&s.event);
    if (got && s.event.type == SDL_QUIT) s.appRunning = false;
}

void dispatchPass(GameState& s, const Uint8* keys) {
    if (s.runActive) {
        runFrame(s, keys);
        return;
    }
    haltMusic(s);
    if (s.secretActive) {
        secretPass(s, keys);
        return;
    }
    menuPass(s, keys);
    if (s.runActive) runFrame(s, keys);  // "НОВАЯ ИГРА" shows the run's first frame at once
}

void recordedPass(GameState& s, SessionRecorder& recorder, const Uint8* keys) {
    recorder.beforePass(s, keys);
    dispatchPass(s, keys);
    recorder.afterPass(s);
}

std::uint32_t frameSleep(std::uint32_t frameStart, std::uint32_t now) {
    const std::uint32_t elapsed = now - frameStart;  // unsigned: survives the counter's wrap
    return elapsed < frameMs ? frameMs - elapsed : 0;
}

void capFrame(std::uint32_t frameStart) {
    if (frameSleep(frameStart, SDL_GetTicks()) == 0) return;
    if (const std::uint32_t rest = frameSleep(frameStart, SDL_GetTicks())) SDL_Delay(rest);
}

void runMainLoop(GameState& s, SessionRecorder& recorder) {
    while (s.appRunning) {
        s.frameStart = SDL_GetTicks();
        takeEvent(s);
        s.keystate = SDL_GetKeyState(nullptr);
        recordedPass(s, recorder, s.keystate);
        SDL_Flip(s.screen);
        capFrame(s.frameStart);
    }
}

int shutDown(GameState& s) {
    makeSaveFolder(s.paths.saves);  // an installed game's first save makes it
    const std::vector<std::string> failures = writeSavedFiles(s, s.paths.saves);
    for (const std::string& failure : failures) notice(failure);
    closeLibraries();
    return failures.empty() && !s.windowLost ? 0 : 1;
}

void closeLibraries() {
    Mix_Quit();
    TTF_Quit();
    SDL_Quit();
}
