// The game in a web page: the saved files live in the browser's IndexedDB
// (PageSaves), and since a tab is closed or reloaded without the orderly end
// at which the desktop game saves, each file is written and stored as soon as
// what it holds changes, each record with its replay as soon as it is made.
// "ВЫХОД" ends the game as on the desktop, files and replays written; the
// page then offers to play again, and says whether everything was stored.
//
// The page may pass a seed as the one argument (the tests do, to draw the
// screens of a fixed seed); otherwise the calendar time seeds as on the
// desktop. With "--replay-check FILE" it plays a recorded session through the
// drawn passes as fast as they go, telling the page each pass, and prints
// what each run came to, as the desktop's --verify does.

#include <emscripten.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

#include "app/GameState.h"
#include "app/Gamepad.h"
#include "app/MainLoop.h"
#include "app/Playback.h"
#include "app/ShutDown.h"
#include "app/StartUp.h"
#include "core/Notice.h"
#include "replay/ReplayFile.h"
#include "replay/SessionRecorder.h"
#include "web/PageLoop.h"
#include "web/PageSaves.h"

namespace {

const char* const savesFolder = "/saves";

// The bodies of these are JavaScript, laid out by hand.
// clang-format off

EM_JS(void, tellPagePassShown, (), {
    Module.passesShown = (Module.passesShown || 0) + 1;
    if (Module.onPassShown) Module.onPassShown(Module.passesShown);
});

EM_JS(void, tellPageReplayPass, (std::uint32_t pass), {
    if (Module.onReplayPass) Module.onReplayPass(pass);
});

EM_JS(void, tellPageGameOver, (int status), {
    if (Module.onGameOver) Module.onGameOver(status);
});

// clang-format on

PageSaves* saves;
SessionRecorder* recorder;

// After each pass: the saved files follow what they hold, and the page
// counts the passes it was shown.
void afterPass(GameState& s) {
    saves->afterPass(s, *recorder);
    tellPagePassShown();
}

int checkReplay(GameState& s, const std::string& path) {
    const ReplayRead read = readReplay(path);
    if (!read.session) {
        notice(path + ": " + read.error);
        return 2;
    }
    Playback playback(*read.session);
    if (!startUpOrSayWhy(s, playback.startOptions({"data", savesFolder}))) return 2;
    const bool audioOpen = s.audioOpen;
    s.audioOpen = false;  // silent, as the game plays without a sound device
    while (playback.step(s)) tellPageReplayPass(playback.passesPlayed() - 1);
    playback.endRuns(s);
    s.audioOpen = audioOpen;
    closeLibraries(s);
    const Verdict verdict = judge(*read.session, playback, !s.appRunning);
    std::fputs(verdict.report.c_str(), stdout);
    std::fflush(stdout);
    return verdict.asRecorded ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    static GameState state;
    if (argc == 3 && std::string(argv[1]) == "--replay-check") {
        const int status = checkReplay(state, argv[2]);
        tellPageGameOver(status);
        return status;
    }
    // The browser's C library starts with the mask 0777, under which every
    // saved file would be written unreadable; a desktop session's is 022.
    umask(022);
    static PageSaves storedSaves(savesFolder);
    saves = &storedSaves;
    const unsigned seed = argc > 1 ? unsigned(std::strtoul(argv[1], nullptr, 10)) : unsigned(std::time(nullptr));
    const StartOptions options{.seed = seed, .depth = 0, .paths = {"data", savesFolder}, .windowed = false};
    if (!startUpOrSayWhy(state, options)) {
        tellPageGameOver(1);
        return 1;
    }
    saves->startedWith(state);
    SessionRecorder sessionRecorder(state.startTexts, state.display.refusals, options);
    recorder = &sessionRecorder;
    {
        const Gamepad pad;  // closed before the libraries end
        runPageLoop(state, sessionRecorder, pad, afterPass);
    }
    const int saved = shutDown(state, &sessionRecorder);
    const int status = saves->storeAtEnd() ? saved : 1;
    tellPageGameOver(status);
    return status;
}
