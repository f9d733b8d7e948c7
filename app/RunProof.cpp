#include "app/RunProof.h"

#include <cstdlib>
#include <memory>

#include "app/AssetLoading.h"
#include "app/GameState.h"
#include "app/Playback.h"
#include "app/StartRules.h"
#include "core/VideoMode.h"

std::optional<int> keptRunScore(const Session& session, const GamePaths& paths) {
    Playback playback(session);
    const auto s = std::make_unique<GameState>();
    s->drawing = false;
    s->display.none = true;
    s->paths = paths;
    try {
        loadRulePictures(*s);
    } catch (const StartupError&) {
        return std::nullopt;
    }
    std::srand(session.seed);
    startRules(*s, playback.startOptions(paths));
    // A screen that is never drawn into, for the full screen the session asks for.
    s->standInScreen.reset(SDL_CreateRGBSurface(SDL_SWSURFACE, 1, 1, 32, 0, 0, 0, 0));
    s->screen = s->standInScreen.get();
    setVideoMode(s->video(), s->stage(), s->settings);
    layoutWorld(s->scenery);
    while (playback.step(*s)) {
        const auto& runs = playback.runs();
        // Once the kept run is the latest logged and is over, later passes cannot change its
        // score.
        if (!runs.empty() && runs.back().startPass == session.keptRunStart && !s->runActive()) break;
    }
    playback.endRuns(*s);
    const RunSummary* kept = runStartingAt(playback.runs(), session.keptRunStart);
    return kept ? kept->score : -1;
}

KeptRunPlayer keptRunPlayer(const GamePaths& paths) {
    // Holds its own copy of the paths, so the player may outlive the caller's.
    return [paths](const Session& session) { return keptRunScore(session, paths); };
}
