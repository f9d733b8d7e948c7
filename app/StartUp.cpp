#include "app/StartUp.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/GameState.h"
#include "app/RunProof.h"
#include "app/ShutDown.h"
#include "app/StartRules.h"
#include "core/FolderLock.h"
#include "core/Notice.h"
#include "core/VideoMode.h"
#include "core/WholeFiles.h"
#include "replay/KeptReplays.h"
#include "replay/RecordPairing.h"

namespace {

// How old a waiting record's temporary file must be to be taken for a killed
// game's: one being written takes a moment.
constexpr int waitingAgeSeconds = 3600;

// How long a game that starts waits for one that is saving: a save takes a
// fraction of a second, and the table it writes is the one to start from.
constexpr int startWaitMs = 1000;

// What killed games left: the temporary files of a save, and records that
// wait for the table, folded in before the session reads it. Nothing while
// another game is saving.
void finishKilledSaves(const GamePaths& paths) {
    const FolderLock lock(paths.saves, startWaitMs);
    if (!lock.held()) return;
    const std::string replays = paths.saves + "/replays";
    removeStaleTemporaries(paths.saves, isSavedFileName);
    removeStaleTemporaries(replays, isKeptReplayName);
    // A waiting record is written before its game holds the folder: only one
    // left long ago is a killed game's.
    removeStaleTemporaries(replays, isPendingReplayName, waitingAgeSeconds);
    if (recordsWaiting(replays))
        for (const std::string& failure : foldRecords(paths.saves, {}, keptRunPlayer(paths))) notice(failure);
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
    // Before the session's random numbers are seeded: playing a waiting
    // record's run again draws numbers of its own.
    if (!options.replay) finishKilledSaves(options.paths);
    std::srand(options.seed);
    SDL_putenv(const_cast<char*>("SDL_VIDEO_CENTERED=true"));
    askSdl12CompatDefaults();
    if (SDL_Init(SDL_INIT_VIDEO) < 0) throw StartupError(std::string("SDL_Init: ") + SDL_GetError());
    startRules(s, options);
    SDL_WM_SetCaption("Zomplet", nullptr);
    loadIcon(s);
    s.videoDepth = options.depth;
    choosePresentation(s, options.scale);
    chooseLightRenderer();
    if (!setVideoMode(s.video(), s.stage(), s.settings))
        throw StartupError(std::string("SDL_SetVideoMode: ") + SDL_GetError());
    loadAssets(s);
    layoutWorld(s.scenery);
    renderRecordTexts(s, s.records);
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
