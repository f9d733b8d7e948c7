/*
 * Moves the main menu's cursor, turns Return into the screen to open or the end of the game, and
 * draws the items with the selector beside the current one.
 */
#include "menus/MainMenu.h"

#include <iterator>

#include "core/ScreenLayout.h"
#include "menus/MenuCursor.h"

bool mainMenuUpDown(MenuState& menus, int step) {
    return stepWithin(menus.menuCursor, step, menuItemCount - 1);
}

MenuChoice mainMenuReturn(const MenuState& menus) {
    // The items in their order; the last, "ВЫХОД", ends the game.
    constexpr Screen opens[] = {Screen::run, Screen::records, Screen::settings, Screen::controls, Screen::help};
    // Cursors 0 to 4 open a screen; 5 is past the array and sets endsGame.
    if (menus.menuCursor < std::size(opens)) return {opens[menus.menuCursor]};
    return {Screen::mainMenu, true};
}

void drawMainMenu(const Stage& stage, const MenuState& menus) {
    using namespace layout::mainMenu;
    drawSelector(stage, selectorX, itemY(menus.menuCursor));
    for (const TextSprite& item : stage.texts.menuItems) drawText(stage, item);
}
