// Not built yet: the owner of this file replaces it.
#include "menus/SettingsScreen.h"
#include "app/GameState.h"

void settingsLeftRight(GameState&, const Uint8*) {}
void settingsReturn(GameState& s) { s.settingsOpen = false; s.subCursor = 0; }
void drawSettings(GameState&) {}
