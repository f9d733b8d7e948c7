// The game in a web page: the saved files live in the browser's IndexedDB,
// and since a tab is closed or reloaded without the orderly end at which the
// desktop game saves, each file is written and stored as soon as what it
// holds changes, a new record added to the table with its replay. "ВЫХОД" ends the game as on the desktop, files and
// replays written; the page then offers to play again.
//
// The page may pass a seed as the one argument (the tests do, to draw the
// screens of a fixed seed); otherwise the calendar time seeds as on the
// desktop. With "--replay-check FILE" it plays a recorded session through the
// drawn passes as fast as they go, telling the page each pass, and prints
// what each run came to, as the desktop's --verify does.

#include <emscripten.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

#include "app/Gamepad.h"
#include "app/MainLoop.h"
#include "app/Playback.h"
#include "app/StartUp.h"
#include "core/GameState.h"
#include "core/Notice.h"
#include "replay/ReplayFile.h"
#include "replay/SessionRecorder.h"
#include "web/PageLoop.h"

namespace {

const char* const savesFolder = "/saves";

// The bodies of these are JavaScript, laid out by hand.
// clang-format off

// Mounts the browser's store at the saved files' folder and reads it in
// before start-up reads the files. Without IndexedDB (a private window,
// say) the files last as long as the page.
EM_ASYNC_JS(void, loadStoredSaves, (const char* folder), {
    const path = UTF8ToString(folder);
    FS.mkdir(path);
    FS.mount(IDBFS, {}, path);
    await new Promise(done => FS.syncfs(true, error => {
        if (error) console.warn('saved files not kept by this browser:', error);
        done();
    }));
});

// Stores what was written; the pass waits for it, so that files written one
// after another are stored in order.
EM_ASYNC_JS(void, storeSaves, (), {
    await new Promise(done => FS.syncfs(false, error => {
        if (error) console.warn('saved files not stored:', error);
        Module.savesStored = (Module.savesStored || 0) + 1;
        done();
    }));
});

EM_JS(void, tellPagePassShown, (), {
    Module.passesShown = (Module.passesShown || 0) + 1;
});

EM_JS(void, tellPageReplayPass, (std::uint32_t pass), {
    if (Module.onReplayPass) Module.onReplayPass(pass);
});

EM_JS(void, tellPageGameOver, (int status), {
    if (Module.onGameOver) Module.onGameOver(status);
});

// clang-format on

bool sameRecords(const RecordTable& a, const RecordTable& b) {
    const auto sameRecord = [](const Record& x, const Record& y) {
        return x.score == y.score && std::equal(std::begin(x.name), std::end(x.name), std::begin(y.name));
    };
    return std::equal(std::begin(a.rows), std::end(a.rows), std::begin(b.rows), sameRecord);
}

bool sameSettings(const SavedState& a, const SavedState& b) {
    return a.settings.musicVolume == b.settings.musicVolume && a.settings.soundVolume == b.settings.soundVolume &&
           a.settings.fullscreen == b.settings.fullscreen &&
           std::equal(std::begin(a.bindings.slots), std::end(a.bindings.slots), std::begin(b.bindings.slots));
}

SavedState lastSaved;
SessionRecorder* recording = nullptr;

// After each pass: a new record is added to the table at once, the settings
// follow what they hold, and the page counts the passes it was shown.
void afterPass(GameState& s) {
    const bool newRecord = !sameRecords(s.records, lastSaved.records), newSettings = !sameSettings(s, lastSaved);
    if (newRecord)
        for (const std::string& failure : keepRecordsNow(s, *recording)) notice(failure);
    if (newSettings)
        for (const std::string& failure : writeSettingsFiles(s, savesFolder)) notice(failure);
    if (newRecord || newSettings) {
        lastSaved = s;
        storeSaves();
    }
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
    loadStoredSaves(savesFolder);
    const unsigned seed = argc > 1 ? unsigned(std::strtoul(argv[1], nullptr, 10)) : unsigned(std::time(nullptr));
    const StartOptions options{.seed = seed, .depth = 0, .paths = {"data", savesFolder}, .windowed = false};
    if (!startUpOrSayWhy(state, options)) {
        tellPageGameOver(1);
        return 1;
    }
    lastSaved = state;
    SessionRecorder recorder(state, options);
    recording = &recorder;
    {
        const Gamepad pad;  // closed before the libraries end
        runPageLoop(state, recorder, pad, afterPass);
    }
    const int status = shutDown(state, &recorder);
    storeSaves();
    tellPageGameOver(status);
    return status;
}
