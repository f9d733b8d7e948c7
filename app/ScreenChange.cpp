/*
 * Switches the game between screens, running the entry step of the one that opens.
 */
#include "app/ScreenChange.h"

#include "app/GameState.h"
#include "menus/MenuPass.h"
#include "results/ResultScreens.h"
#include "run/RunFrame.h"
#include "secret/SecretLocation.h"

void enterScreen(GameState& s, Screen screen) {
    s.showing = screen;
    switch (screen) {
        case Screen::run:
            prepareResults(s.results);
            startRun(s.stage(), s.run, s.scenery, s.phase, [&s] { prepareSecretLocation(s.secret); });
            break;
        case Screen::mainMenu:
        case Screen::settings:
        case Screen::controls: enterMenuScreen(s.menus, screen); break;
        default: break;
    }
}

void changeScreen(GameState& s, Screen next) {
    // A pass that names the screen already showing changes nothing; entering it again would start
    // a run under way afresh.
    if (next != s.showing) enterScreen(s, next);
}
