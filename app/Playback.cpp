#include "app/Playback.h"

#include <cstdio>
#include <cstdlib>
#include <optional>

#include "core/GameState.h"
#include "core/Notice.h"
#include "core/VideoMode.h"

namespace {

std::string runLine(std::size_t number, const RunSummary& run) {
    return "run " + std::to_string(number) + ": score " + std::to_string(run.score) + ", " +
           std::to_string(run.passes) + " passes";
}

std::string recordedAs(const RunSummary& run) {
    return "recorded: score " + std::to_string(run.score) + ", " + std::to_string(run.passes) + " passes";
}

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
    try {
        startUp(s, options);
        return true;
    } catch (const StartupError& e) {
        notice(e.what());
        closeLibraries(s);
        return false;
    }
}

// Escape on the real keyboard, or the window closed.
bool viewerStopped() {
    SDL_Event event;
    while (SDL_PollEvent(&event))
        if (event.type == SDL_QUIT || (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_ESCAPE)) return true;
    return false;
}

bool startsRunAt(const Session& session, std::uint32_t pass) {
    for (const RunSummary& run : session.runs)
        if (run.startPass == pass) return true;
    return false;
}

}  // namespace

StartOptions Playback::startOptions(const GamePaths& paths, int depth) const {
    StartOptions options;
    options.seed = session.seed;
    options.depth = depth;
    options.paths = paths;
    options.windowed = session.windowed;
    options.replay = &session.start;
    return options;
}

bool Playback::step(GameState& s) {
    if (played == session.passCount || !s.appRunning) return false;
    const std::uint8_t flags = input.next(keys);
    if (flags & passFlag::endsProgram) s.appRunning = false;
    s.display.refuseFullScreen = flags & passFlag::fullScreenRefused;
    s.keystate = keys.data();
    dispatchPass(s, keys.data());
    log.afterPass(played++, s);
    return true;
}

void Playback::end(const GameState& s) {
    if (played > 0) log.endSession(played - 1, s);
}

Verdict judge(const Session& recorded, const Playback& played, bool gameEnded) {
    Verdict verdict;
    const std::vector<RunSummary>& runs = played.runs();
    verdict.asRecorded = runs == recorded.runs && played.passesPlayed() == recorded.passCount && gameEnded;
    for (std::size_t i = 0; i < std::max(runs.size(), recorded.runs.size()); ++i) {
        if (i >= runs.size()) {
            verdict.report += "run " + std::to_string(i + 1) + ": not played (" + recordedAs(recorded.runs[i]) + ")\n";
            continue;
        }
        verdict.report += runLine(i + 1, runs[i]);
        if (i >= recorded.runs.size())
            verdict.report += " (not in the recording)";
        else if (runs[i] != recorded.runs[i])
            verdict.report += " (" + recordedAs(recorded.runs[i]) + ")";
        verdict.report += '\n';
    }
    if (played.passesPlayed() != recorded.passCount || !gameEnded)
        verdict.report += "session: " + std::to_string(played.passesPlayed()) + " passes, " +
                          (gameEnded ? "ended" : "not ended") + " (recorded: " + std::to_string(recorded.passCount) +
                          " passes, ended)\n";
    return verdict;
}

int verifyReplay(GameState& s, const std::string& path, const GamePaths& paths) {
    const std::optional<Session> session = openReplay(path);
    if (!session) return 2;
    // Headless, unless the player asked for a driver of their own.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    Playback playback(*session);
    if (!startPlayback(s, playback, paths)) return 2;
    while (playback.step(s)) {
    }
    playback.end(s);
    closeLibraries(s);
    const Verdict verdict = judge(*session, playback, !s.appRunning);
    std::fputs(verdict.report.c_str(), stdout);
    return verdict.asRecorded ? 0 : 1;
}

int watchReplay(GameState& s, const std::string& path, const GamePaths& paths, int scale) {
    const std::optional<Session> session = openReplay(path);
    if (!session) return 2;
    Playback playback(*session);
    if (!startPlayback(s, playback, paths, scale)) return 2;
    // The passes before the kept run go by unseen and silent: the game's own
    // way of playing without a sound device, which keeps every pass as it was.
    const bool audioOpen = s.audioOpen;
    s.audioOpen = false;
    bool stopped = false;
    while (playback.passesPlayed() < session->keptRunStart && !(stopped = viewerStopped()) && playback.step(s)) {
    }
    s.audioOpen = audioOpen;
    applyVolumes(s);
    const bool keptRun = startsRunAt(*session, session->keptRunStart);
    while (!stopped && !viewerStopped()) {
        s.frameStart = SDL_GetTicks();
        if (!playback.step(s)) break;
        showFrame(s);
        capFrame(s.frameStart);
        if (keptRun && !s.runActive() && !s.secretActive()) break;  // back in the menus
    }
    closeLibraries(s);
    return 0;
}
