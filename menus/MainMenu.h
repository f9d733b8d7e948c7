#pragma once

#include "core/Stage.h"
#include "menus/MenuState.h"

// Up (-1) or Down (+1) over the six items; false at either end.
bool mainMenuUpDown(MenuState& menus, int step);

// Return on the item under the selector: the screen it opens, or the end.
MenuChoice mainMenuReturn(const MenuState& menus);

void drawMainMenu(const Stage& stage, const MenuState& menus);
