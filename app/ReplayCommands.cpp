#include "app/ReplayCommands.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>

#include "app/CommandLine.h"
#include "app/GameState.h"
#include "app/Playback.h"
#include "app/ReplayProgress.h"
#include "app/ShutDown.h"
#include "app/StartUp.h"
#include "app/StopSignals.h"
#include "core/Notice.h"
#include "core/VideoMode.h"
#include "replay/RecordPairing.h"

namespace {

// The session in the file, or nothing after one line on standard error.
std::optional<Session> openReplay(const std::string& path) {
    ReplayRead read = readReplay(path);
    if (!read.session) {
        notice(path + ": " + read.error);
        return std::nullopt;
    }
    if (read.session->gameVersion != ZOMPLET_VERSION)
        notice(path + ": recorded by version " + read.session->gameVersion + ", played by " ZOMPLET_VERSION +
               "; it may go otherwise");
    return std::move(read.session);
}

// Start-up for a playback, the window at `scale` (0: chosen for the desktop);
// false after one line on standard error.
bool startPlayback(GameState& s, const Playback& playback, const GamePaths& paths, int scale = 0) {
    StartOptions options = playback.startOptions(paths);
    options.scale = scale;
    return startUpOrSayWhy(s, options);
}

// Escape on the real keyboard, or the window closed.
bool viewerStopped() {
    SDL_Event event;
    while (SDL_PollEvent(&event))
        if (event.type == SDL_QUIT || (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_ESCAPE)) return true;
    return false;
}

// For a record's replay: the row of the records table beside its folder
// (the saved files' folder, of which replays/ is part) that it belongs to,
// found as the game pairs them, or that no row claims it.
std::string recordRowLine(const std::string& path, const Session& session) {
    const std::filesystem::path file(path);
    const std::string folder = file.has_parent_path() ? file.parent_path().string() : ".";
    std::vector<RecordReplay> replays = findRecordReplays(folder);
    auto self = std::find_if(replays.begin(), replays.end(),
                             [&](const RecordReplay& r) { return r.file == file.filename().string(); });
    if (self == replays.end()) {
        if (!session.claim) return "";  // no record's replay
        self = replays.insert(replays.begin(), {file.filename().string(), session.claim, std::nullopt, 0});
    }
    const std::string tablePath = folder + "/../records.txt";
    const std::optional<RecordTable> table = recordsOnDisk(tablePath);
    if (!table) return "records row: none, " + tablePath + " cannot be read\n";
    const RowReplays rows = pairRecordReplays(*table, replays);
    for (std::size_t row = 0; row < rows.size(); ++row)
        if (rows[row] == static_cast<std::size_t>(self - replays.begin()))
            return "records row " + std::to_string(row + 1) + ": " + table->rows[row].name + " " +
                   std::to_string(table->rows[row].score) + "\n";
    return "records row: none of " + tablePath + " claims this replay\n";
}

// For a record's replay: whether the run it shows, as replayed, ended with
// the score its row claims; a line saying so when it did not.
std::string brokenClaimLine(const Session& session, const Playback& playback) {
    if (!session.claim) return "";
    const RunSummary* kept = runStartingAt(playback.runs(), session.keptRunStart);
    if (kept && kept->score == session.claim->score) return "";
    return "records row claimed: " + session.claim->name + " " + std::to_string(session.claim->score) +
           " does not hold: " + (kept ? "its run scored " + std::to_string(kept->score) : "its run was not played") +
           "\n";
}

// One line for a playback stopped by a signal; the status to end with.
int stoppedBySignal(const std::string& path, const Playback& playback, const Session& session) {
    notice(path + ": stopped by " + std::string(stopSignal() == SIGINT ? "an interrupt" : "a terminate signal") +
           " after " + std::to_string(playback.passesPlayed()) + " of " + std::to_string(session.passCount) +
           " passes");
    return stoppedStatus(stopSignal());
}

// How long the passes of a verification took, and how fast they went, on
// standard error: standard output is the verdict's, for scripts to read.
void reportPace(std::uint32_t passes, std::chrono::steady_clock::duration took) {
    const double seconds = std::chrono::duration<double>(took).count();
    std::fprintf(stderr, "verified %u passes in %.2f s: %.0f passes per second\n", unsigned(passes), seconds,
                 seconds > 0 ? passes / seconds : 0.0);
}

// The passes before the kept run, undrawn and unheard, with the progress on
// the screen; false when the viewer stopped the playback meanwhile.
bool skipToKeptRun(GameState& s, Playback& playback, std::uint32_t keptRunStart) {
    ReplayProgress progress(s);
    // Silent the game's own way of playing without a sound device, which
    // keeps every pass as it was.
    const bool audioOpen = s.audioOpen;
    s.audioOpen = false;
    s.drawing = false;
    bool stopped = false;
    while (playback.passesPlayed() < keptRunStart) {
        if (progress.due()) {
            progress.show(s, playback.passesPlayed(), keptRunStart);
            if ((stopped = viewerStopped() || stopSignal())) break;
        }
        if (!playback.step(s)) break;
    }
    s.drawing = true;
    s.audioOpen = audioOpen;
    applyVolumes(s, s.settings);
    return !stopped;
}

}  // namespace

int verifyReplay(GameState& s, const std::string& path, const GamePaths& paths) {
    const std::optional<Session> session = openReplay(path);
    if (!session) return 2;
    // Headless, unless the player asked for a driver of their own.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    catchStopSignals();
    Playback playback(*session);
    if (!startPlayback(s, playback, paths)) return 2;
    s.drawing = false;  // nobody looks: the rules alone decide the verdict
    const auto started = std::chrono::steady_clock::now();
    while (!stopSignal() && playback.step(s)) {
    }
    const auto took = std::chrono::steady_clock::now() - started;
    playback.endRuns(s);
    closeLibraries(s);
    if (stopSignal()) return stoppedBySignal(path, playback, *session);
    const Verdict verdict = judge(*session, playback, !s.appRunning);
    const std::string brokenClaim = brokenClaimLine(*session, playback);
    if (!writeOut(verdict.report + brokenClaim + recordRowLine(path, *session), "the report")) return 1;
    reportPace(playback.passesPlayed(), took);
    return verdict.asRecorded && brokenClaim.empty() ? 0 : 1;
}

int watchReplay(GameState& s, const std::string& path, const GamePaths& paths, int scale) {
    const std::optional<Session> session = openReplay(path);
    if (!session) return 2;
    catchStopSignals();
    Playback playback(*session);
    if (!startPlayback(s, playback, paths, scale)) return 2;
    const bool stopped = !skipToKeptRun(s, playback, session->keptRunStart);
    const bool keptRun = runStartingAt(session->runs, session->keptRunStart) != nullptr;
    while (!stopped && !viewerStopped() && !stopSignal()) {
        s.frameStart = SDL_GetTicks();
        if (!playback.step(s)) break;
        showFrame(s, s.screen);
        capFrame(s.frameStart);
        if (keptRun && !s.runActive() && !s.secretActive()) break;  // back in the menus
    }
    closeLibraries(s);
    return stopSignal() ? stoppedBySignal(path, playback, *session) : 0;
}
