#include "app/StartRules.h"

#include "app/GameState.h"
#include "core/Notice.h"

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

void startRules(GameState& s, const StartOptions& options) {
    drawCloudSpeeds(s.scenery);  // every other field has its start value already
    s.paths = options.paths;
    readStartTexts(s, options);
    if (options.windowed) s.settings.fullscreen = 0;  // as if switched off on the settings screen
    if (s.settings.fullscreen) s.videoFlags |= SDL_FULLSCREEN;
}
