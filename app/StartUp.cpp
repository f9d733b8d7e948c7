#include "app/StartUp.h"

#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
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

std::string videoDriver() {
    char name[32] = "";
    return SDL_VideoDriverName(name, sizeof name) ? name : "";
}

// The desktop's size before the game sets a mode; unknown on SDL's dummy
// driver, for which sdl12-compat makes one up.
DesktopSize desktopSize() {
    const SDL_VideoInfo* info = SDL_GetVideoInfo();
    if (!info || videoDriver() == "dummy") return {};
    return {info->current_w, info->current_h};
}

// A graphics device that OpenGL can draw with, as the player's account sees it.
bool openGlDevice() {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", error))
        if (entry.path().filename().string().rfind("renderD", 0) == 0 && access(entry.path().c_str(), R_OK | W_OK) == 0)
            return true;
    return false;
}

// How the frame reaches this desktop: the window's whole-number scale, and
// who enlarges it. sdl12-compat enlarges a window itself, sharp with the
// nearest method, unless the player set a scale of their own; the classic
// library is given the larger window and the frame enlarged into it.
void choosePresentation(GameState& s, int scale) {
    Presentation& p = s.presentation;
    p.desktop = desktopSize();
    p.windowScale = scale ? scale : defaultWindowScale(p.desktop);
    p.libraryScales = onSdl12Compat();
    if (p.libraryScales) setenv("SDL12COMPAT_WINDOW_SCALING", std::to_string(p.windowScale).c_str(), 0);
}

// sdl12-compat shows the frame through an SDL 2 renderer, by default through
// OpenGL. Without a graphics device OpenGL draws on the processor, which
// costs a run several times what all its passes do; SDL 2's own software
// renderer into the X11 window's shared-memory image shows the same pixels
// the way the classic library does. The player's own choice of either wins.
void chooseLightRenderer() {
    if (!onSdl12Compat() || videoDriver() != "x11" || openGlDevice()) return;
    if (std::getenv("SDL_RENDER_DRIVER") || std::getenv("SDL_FRAMEBUFFER_ACCELERATION")) return;
    setenv("SDL_RENDER_DRIVER", "software", 1);
    setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 1);
}

// What the game asks of sdl12-compat, which reads it as SDL starts, unless
// the player set it; the classic library reads none of it.
void askSdl12CompatDefaults() {
    // It enlarges the window itself, and shrinks the full screen onto a
    // display smaller than the game, smoothed unless told otherwise: keep the
    // pixels sharp.
    setenv("SDL12COMPAT_SCALE_METHOD", "nearest", 0);
    // Every common gamepad gets the same layout of buttons.
    setenv("SDL12COMPAT_USE_GAME_CONTROLLERS", "1", 0);
    // Keys by their place on the keyboard, as the classic library gives them
    // with a Latin first layout. By default it names a letter key after the
    // active layout's letter: with a Cyrillic layout active, W A S D would
    // arrive as keys that no control is bound to and no name is typed with.
    setenv("SDL12COMPAT_USE_KEYBOARD_LAYOUT", "0", 0);
}

}  // namespace

void startUp(GameState& s, const StartOptions& options) {
    std::srand(options.seed);
    SDL_putenv(const_cast<char*>("SDL_VIDEO_CENTERED=true"));
    askSdl12CompatDefaults();
    if (SDL_Init(SDL_INIT_VIDEO) < 0) throw StartupError(std::string("SDL_Init: ") + SDL_GetError());
    drawCloudSpeeds(s);  // every other field has its start value already
    s.paths = options.paths;
    readStartTexts(s, options);
    if (options.windowed) s.settings.fullscreen = 0;  // as if switched off on the settings screen
    if (s.settings.fullscreen) s.videoFlags |= SDL_FULLSCREEN;
    SDL_WM_SetCaption("Zomplet", nullptr);
    loadIcon(s);
    s.videoDepth = options.depth;
    choosePresentation(s, options.scale);
    chooseLightRenderer();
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

bool startUpOrSayWhy(GameState& s, const StartOptions& options) {
    try {
        startUp(s, options);
        return true;
    } catch (const StartupError& e) {
        notice(e.what());
        closeLibraries(s);
        return false;
    }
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
    s.presentation.video = nullptr;
    s.presentation.frame.reset();
    if (s.audioOpen) Mix_CloseAudio();
    Mix_Quit();
    TTF_Quit();
    SDL_Quit();
}
