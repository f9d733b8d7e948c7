#include "menus/MainMenu.h"

#include "core/GameState.h"
#include "core/ScreenLayout.h"
#include "menus/MenuCursor.h"

bool mainMenuUpDown(GameState& s, int step) {
    return stepWithin(s.menuCursor, step, menuItemCount - 1);
}

void mainMenuReturn(GameState& s) {
    switch (s.menuCursor) {
        case 0: s.showing = Screen::run; break;  // the loop starts it after this pass
        case 1: s.showing = Screen::records; break;
        case 2:
            s.showing = Screen::settings;
            s.subCursor = 0;
            break;
        case 3:
            s.showing = Screen::controls;
            s.subCursor = 0;
            break;
        case 4: s.showing = Screen::help; break;
        default: s.appRunning = false; break;
    }
}

void drawMainMenu(GameState& s) {
    using namespace layout::mainMenu;
    drawSelector(s, selectorX, itemY(s.menuCursor));
    for (const TextSprite& item : s.texts.menuItems) drawText(s, item);
}
