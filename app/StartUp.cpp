#include "app/StartUp.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/PathLookup.h"
#include "app/Playback.h"
#include "core/FolderLock.h"
#include "core/GameState.h"
#include "core/Notice.h"
#include "core/VideoMode.h"
#include "core/WholeFiles.h"
#include "replay/KeptReplays.h"
#include "replay/RecordPairing.h"
#include "replay/SessionRecorder.h"

namespace {

// How long a game that ends waits for another one's save in the same folder;
// one that holds it longer is stopped, and the game leaves its records
// waiting for the next game rather than wait on.
constexpr int saveWaitMs = 10000;

// How old a waiting record's temporary file must be to be taken for a killed
// game's: one being written takes a moment.
constexpr int waitingAgeSeconds = 3600;

// How long a game that starts waits for one that is saving: a save takes a
// fraction of a second, and the table it writes is the one to start from.
constexpr int startWaitMs = 1000;

std::string replaysFolder(const GameState& s) {
    return s.paths.saves + "/replays";
}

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

void startRules(GameState& s, const StartOptions& options) {
    drawCloudSpeeds(s);  // every other field has its start value already
    s.paths = options.paths;
    readStartTexts(s, options);
    if (options.windowed) s.settings.fullscreen = 0;  // as if switched off on the settings screen
    if (s.settings.fullscreen) s.videoFlags |= SDL_FULLSCREEN;
}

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
    if (!setVideoMode(s)) throw StartupError(std::string("SDL_SetVideoMode: ") + SDL_GetError());
    loadAssets(s);
    layoutWorld(s);
    renderRecordTexts(s);
}

namespace {

using Failures = std::vector<std::string>;

void add(Failures& failures, Failures more) {
    for (std::string& failure : more) failures.push_back(std::move(failure));
}

// The folder of the replays, the player's alone as the saved files' folder.
bool makeReplaysFolder(const std::string& replays, Failures& failures) {
    if (::mkdir(replays.c_str(), 0700) == 0 || errno == EEXIST) return true;
    failures.push_back("cannot make " + replays + ": " + std::strerror(errno));
    return false;
}

// The rows the session made since its records were last kept, each written
// as a waiting record where it can be.
std::vector<NewRecord> writeNewRecords(const GameState& s, const SessionRecorder& recorder,
                                       const std::optional<Session>& session, bool replaysMade, Failures& failures) {
    std::vector<NewRecord> records = newRecords(recorder, s, session);
    if (replaysMade) add(failures, writeWaitingRecords(records, replaysFolder(s)));
    return records;
}

// Holding the folder, every waiting record and the unwritten ones folded into
// the table, the runs of waiting records another game left played again by
// `play` (none: they wait on); else one line saying where this game's
// records are.
void foldOrSay(const GameState& s, const FolderLock& lock, const std::vector<NewRecord>& records, KeptRunPlayer play,
               Failures& failures) {
    if (lock.held()) return add(failures, foldRecords(s.paths.saves, records, std::move(play)));
    const auto unwritten = std::count_if(records.begin(), records.end(), [](const NewRecord& r) { return !r.waiting; });
    if (unwritten)
        failures.push_back(s.paths.saves + " is held by another game that does not let go: " +
                           std::to_string(unwritten) + " new records of this game are lost");
    else if (!records.empty())
        failures.push_back(s.paths.saves + " is held by another game that does not let go: this game's new records " +
                           "wait in " + replaysFolder(s) + " for the next game");
}

}  // namespace

// The session's new records wait as their replays before the game asks for
// the folder, so that neither a kill nor a game holding the folder too long
// can lose them; then, holding it, the game writes last.rep and folds every
// waiting record into the table on disk. The settings and the key bindings
// are the last game's, whole, folder held or not.
std::vector<std::string> saveGame(GameState& s, SessionRecorder* recorder, KeptRunPlayer play) {
    // An installed game's first save makes the folder.
    if (const std::optional<std::string> why = makeSaveFolder(s.paths.saves)) return {*why};
    Failures failures;
    std::optional<Session> session;
    std::vector<NewRecord> records;
    const bool replaysMade = recorder && makeReplaysFolder(replaysFolder(s), failures);
    if (recorder && !(session = recorder->finish(s)))
        failures.push_back("this session was too long to keep as a replay");
    if (recorder) records = writeNewRecords(s, *recorder, session, replaysMade, failures);
    {
        const FolderLock lock(s.paths.saves, saveWaitMs);
        const std::string last = replaysFolder(s) + "/last.rep";
        if (session && replaysMade)
            if (const auto why = replaceFile(last, replayBytes(*session)))
                failures.push_back("cannot save " + last + ": " + *why);
        foldOrSay(s, lock, records, std::move(play), failures);
        add(failures, writeSettingsFiles(s, s.paths.saves));
    }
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
    const std::vector<std::string> failures = saveGame(s, recorder, keptRunPlayer(s.paths));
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
