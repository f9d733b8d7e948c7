#include "menus/MenuPass.h"

#include "core/Scenery.h"
#include "core/ScreenLayout.h"
#include "menus/ControlsScreen.h"
#include "menus/HelpScreen.h"
#include "menus/MainMenu.h"
#include "menus/RecordsScreen.h"
#include "menus/SettingsScreen.h"

namespace {

// Up (-1) or Down (+1) on the screen showing; a move sounds, a bound is silent.
void moveCursor(Stage& stage, MenuState& menus, Screen showing, int step) {
    bool moved = false;  // the records and the help have nothing to move
    switch (showing) {
        case Screen::mainMenu: moved = mainMenuUpDown(menus, step); break;
        case Screen::settings: moved = settingsUpDown(menus, step); break;
        case Screen::controls: moved = controlsUpDown(menus, step); break;
        default: break;
    }
    if (moved) playSound(stage, Sound::updown);
}

MenuChoice returnAction(Stage& stage, MenuState& menus, Screen showing, SavedState& saved, Video& video) {
    MenuChoice choice;  // the records and the help close
    switch (showing) {
        case Screen::mainMenu: choice = mainMenuReturn(menus); break;
        case Screen::settings: choice.next = settingsReturn(stage, menus, saved.settings, video); break;
        case Screen::controls: choice.next = controlsReturn(stage, menus, saved.bindings); break;
        default: break;
    }
    playSound(stage, Sound::select);
    return choice;
}

}  // namespace

// The pad's d-pad, hat or stick are the arrows here, its south button and
// Start are Return, each through the same latch as the key.
MenuChoice menuInput(Stage& stage, MenuState& menus, Screen showing, SavedState& saved, Video& video,
                     KeyLatch& enterLatch, const Asked& asked) {
    if (menus.upLatch.press(asked.up)) moveCursor(stage, menus, showing, -1);
    if (menus.downLatch.press(asked.down)) moveCursor(stage, menus, showing, +1);
    if (showing == Screen::settings) settingsLeftRight(menus, saved.settings, asked);
    if (showing == Screen::controls && menus.awaitingKey) captureKey(stage, menus, saved.bindings, asked);
    if (enterLatch.press(asked.confirm)) return returnAction(stage, menus, showing, saved, video);
    return {showing};
}

void enterMenuScreen(MenuState& menus, Screen screen) {
    if (screen == Screen::mainMenu || screen == Screen::settings || screen == Screen::controls)
        menus.subCursor = MenuState{}.subCursor;
}

void drawMenuBackground(const Stage& stage) {
    fillScreen(stage, daySkyR, daySkyG, daySkyB);
    drawPicture(stage, Picture::logo, layout::menu::logoX, layout::menu::logoY);
    drawText(stage, stage.texts.credit);
}

void drawMenu(const Stage& stage, const MenuState& menus, Screen showing, const Settings& settings) {
    drawMenuBackground(stage);
    switch (showing) {
        case Screen::records: drawRecords(stage); break;
        case Screen::settings: drawSettings(stage, menus, settings); break;
        case Screen::controls: drawControls(stage, menus); break;
        case Screen::help: drawHelp(stage); break;
        default: drawMainMenu(stage, menus); break;
    }
}
