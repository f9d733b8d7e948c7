#include "menus/MenuPass.h"

#include "core/GameState.h"
#include "core/PadGate.h"
#include "core/ScreenLayout.h"
#include "menus/ControlsScreen.h"
#include "menus/HelpScreen.h"
#include "menus/MainMenu.h"
#include "menus/RecordsScreen.h"
#include "menus/SettingsScreen.h"

namespace {

// Up (-1) or Down (+1) on the screen showing; a move sounds, a bound is silent.
void moveCursor(GameState& s, int step) {
    bool moved = false;  // the records and the help have nothing to move
    switch (s.showing) {
        case Screen::mainMenu: moved = mainMenuUpDown(s, step); break;
        case Screen::settings: moved = settingsUpDown(s, step); break;
        case Screen::controls: moved = controlsUpDown(s, step); break;
        default: break;
    }
    if (moved) playSound(s, Sound::updown);
}

void returnAction(GameState& s) {
    switch (s.showing) {
        case Screen::mainMenu: mainMenuReturn(s); break;
        case Screen::settings: settingsReturn(s); break;
        case Screen::controls: controlsReturn(s); break;
        default: s.showing = Screen::mainMenu; break;  // the records and the help close
    }
    playSound(s, Sound::select);
}

void drawShowingScreen(GameState& s) {
    switch (s.showing) {
        case Screen::records: drawRecords(s); break;
        case Screen::settings: drawSettings(s); break;
        case Screen::controls: drawControls(s); break;
        case Screen::help: drawHelp(s); break;
        default: drawMainMenu(s); break;
    }
}

}  // namespace

void drawMenuBackground(GameState& s) {
    SDL_FillRect(s.screen, nullptr, SDL_MapRGB(s.screen->format, daySkyR, daySkyG, daySkyB));
    drawPicture(s, Picture::logo, layout::menu::logoX, layout::menu::logoY);
    drawText(s.screen, s.texts.credit);
}

// The pad's d-pad, hat or stick are the arrows here, its south button and
// Start are Return, each through the same latch as the key.
void menuPass(GameState& s, const PassInput& input) {
    if (s.upLatch.press(input.key(SDLK_UP) || padActs(s, input, PadControl::up))) moveCursor(s, -1);
    if (s.downLatch.press(input.key(SDLK_DOWN) || padActs(s, input, PadControl::down))) moveCursor(s, +1);
    if (s.showing == Screen::settings) settingsLeftRight(s, input);
    if (s.showing == Screen::controls && s.awaitingKey) captureKey(s, input);
    if (s.enterLatch.press(input.key(SDLK_RETURN) || padReturn(s, input))) returnAction(s);
    drawMenuBackground(s);
    drawShowingScreen(s);
}
