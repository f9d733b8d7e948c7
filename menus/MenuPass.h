#pragma once

#include "core/Asked.h"
#include "core/KeyLatch.h"
#include "core/SavedFiles.h"
#include "core/Screens.h"
#include "core/Stage.h"
#include "core/VideoMode.h"
#include "menus/MenuState.h"

// The input of a menu pass on the screen showing: Up, Down, the settings'
// Left and Right, the key capture, then Return, which goes through the latch
// the name entry reads Space with. Returns where Return leads.
MenuChoice menuInput(Stage& stage, MenuState& menus, Screen showing, SavedState& saved, Video& video,
                     KeyLatch& enterLatch, const Asked& asked);

// The entry step of a menu screen: the settings and the controls open with
// their cursor on the first line, and leave it there for the main menu,
// which keeps its own item for good.
void enterMenuScreen(MenuState& menus, Screen screen);

// The drawing of a menu pass: the background, then the screen showing.
void drawMenu(const Stage& stage, const MenuState& menus, Screen showing, const Settings& settings);

// The blue fill, the logo and the credit line, common to every menu screen.
void drawMenuBackground(const Stage& stage);
