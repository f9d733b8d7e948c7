#pragma once

#include <cstdint>

#include "core/Asked.h"
#include "core/SavedFiles.h"
#include "core/Screens.h"
#include "core/Stage.h"
#include "menus/MenuState.h"

// The short text shown for a bound key: "*" for an empty slot, "?" for a
// code the game cannot bind.
const char* keyName(std::uint16_t code);

// Start-up: the four labels, the eight key names, the controls message.
void makeControlsTexts(Stage& stage, const KeyBindings& bindings);

// Up (-1) or Down (+1) over the eight slots and "НАЗАД"; false at either end
// and while a key is awaited.
bool controlsUpDown(MenuState& menus, int step);

// While a key is awaited: every bindable key held goes into the slot.
void captureKey(Stage& stage, MenuState& menus, KeyBindings& bindings, const Asked& asked);

// Return on a slot awaits its new key; on "НАЗАД" it leaves, once every
// action has its keys. Returns the screen that shows from now on.
Screen controlsReturn(Stage& stage, MenuState& menus, const KeyBindings& bindings);

void drawControls(const Stage& stage, const MenuState& menus);
