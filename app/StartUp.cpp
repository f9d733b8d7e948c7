#include "app/StartUp.h"

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "app/PathLookup.h"
#include "core/GameState.h"
#include "core/Notice.h"
#include "core/VideoMode.h"
#include "replay/KeptReplays.h"

namespace {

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

int shutDown(GameState& s, SessionRecorder* recorder) {
    makeSaveFolder(s.paths.saves);  // an installed game's first save makes it
    std::vector<std::string> failures = writeSavedFiles(s, s.paths.saves);
    if (recorder)
        for (std::string& failure : keepReplays(*recorder, s, s.paths.saves + "/replays"))
            failures.push_back(std::move(failure));
    for (const std::string& failure : failures) notice(failure);
    closeLibraries(s);
    return failures.empty() && !s.windowLost ? 0 : 1;
}

void closeLibraries(GameState& s) {
    releaseAssets(s);
    s.screen = nullptr;
    s.standInScreen.reset();
    if (s.audioOpen) Mix_CloseAudio();
    Mix_Quit();
    TTF_Quit();
    SDL_Quit();
}
