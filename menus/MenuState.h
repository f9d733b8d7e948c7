#pragma once

// What the menus keep from one pass to the next: the main menu's cursor,
// which keeps its item for the life of the program, the cursor of the
// settings and controls screens, the arrows' latches, and the controls
// screen's key capture. The start values stand where the fields are
// declared.

#include <cstdint>

#include "core/KeyLatch.h"
#include "core/Screens.h"

struct MenuState {
    std::uint8_t menuCursor = 0;
    std::int8_t subCursor = 0;
    KeyLatch upLatch, downLatch, leftLatch, rightLatch;
    bool awaitingKey = false;          // the controls screen waits for a key
    bool keysIncompleteShown = false;  // it said that not every action has a key
};

// What a menu pass asks of the program: the screen that shows from now on,
// and whether the game ends after this pass ("ВЫХОД").
struct MenuChoice {
    Screen next = Screen::mainMenu;
    bool endsGame = false;
};
