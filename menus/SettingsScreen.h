#pragma once

#include "core/Asked.h"
#include "core/SavedFiles.h"
#include "core/Screens.h"
#include "core/Stage.h"
#include "core/VideoMode.h"
#include "menus/MenuState.h"

// Up (-1) or Down (+1) over the three lines and "НАЗАД"; false at either end.
bool settingsUpDown(MenuState& menus, int step);

// Left and Right (and A and D) on the volumes.
void settingsLeftRight(MenuState& menus, Settings& settings, const Asked& asked);

// Return on the line under the cursor; the full screen switches the video
// mode at once. Returns the screen that shows from now on.
Screen settingsReturn(Stage& stage, const MenuState& menus, Settings& settings, Video& video);

void drawSettings(const Stage& stage, const MenuState& menus, const Settings& settings);
