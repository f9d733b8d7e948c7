// Not built yet: the owner of this file replaces it.
#include "menus/ControlsScreen.h"
#include "app/GameState.h"

const char* keyName(std::uint16_t) { return "?"; }
void makeControlsTexts(GameState&) {}
void captureKey(GameState&, const Uint8*) {}
void controlsReturn(GameState& s) { s.controlsOpen = false; s.subCursor = 0; }
void drawControls(GameState&) {}
