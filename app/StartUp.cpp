#include "app/StartUp.h"

#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/PathLookup.h"
#include "core/GameState.h"
#include "core/Notice.h"
#include "core/VideoMode.h"
#include "core/WholeFiles.h"
#include "replay/KeptReplays.h"

namespace {

// How long a game that ends waits for another one's save in the same folder.
constexpr int saveWaitMs = 10000;

std::string replaysFolder(const GameState& s) {
    return s.paths.saves + "/replays";
}

// The temporary files of a game killed while saving, unless a game is saving
// right now.
void removeKilledSaves(const GameState& s) {
    const FolderLock lock(s.paths.saves, 0);
    if (!lock.held()) return;
    removeStaleTemporaries(s.paths.saves, isSavedFileName);
    removeStaleTemporaries(replaysFolder(s), isKeptReplayName);
}

// The saved files, or a replay's recorded texts of them with its display's
// answers; a replay never reads or writes the player's files.
void readStartTexts(GameState& s, const StartOptions& options) {
    if (!options.replay) {
        removeKilledSaves(s);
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
    // And there every common gamepad gets the same layout of buttons.
    setenv("SDL12COMPAT_USE_GAME_CONTROLLERS", "1", 0);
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

// The record replays settled against the table on disk before it changes
// (where the rows of the first format's replays are still the rows they were
// kept for), the new rows' replays written, then the records file, then the
// replays settled against the new table: a row meets no other run's replay
// whenever the game stops. Another game ending at the same time saves before
// or after, never in between.
std::vector<std::string> saveGame(GameState& s, SessionRecorder* recorder) {
    // An installed game's first save makes the folder.
    if (const std::optional<std::string> why = makeSaveFolder(s.paths.saves)) return {*why};
    const FolderLock lock(s.paths.saves, saveWaitMs);
    std::vector<std::string> failures;
    const auto add = [&](std::vector<std::string> more) {
        for (std::string& failure : more) failures.push_back(std::move(failure));
    };
    const bool rowsKept = recorder && s.startTexts[recordsFile].status != SmallFile::unreadable;
    const auto settle = [&] {
        if (rowsKept) add(settleRecordReplays(replaysFolder(s), savedFilePath(s.paths.saves, recordsFile)));
    };
    settle();
    if (recorder) add(keepReplays(*recorder, s, replaysFolder(s)));
    add(writeSavedFiles(s, s.paths.saves));
    settle();
    return failures;
}

int shutDown(GameState& s, SessionRecorder* recorder) {
    const std::vector<std::string> failures = saveGame(s, recorder);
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
