// Not built yet: the owner of this file replaces it.
#include "menus/RecordsHelpScreens.h"
#include "app/GameState.h"

void drawRecords(GameState&) {}
void drawHelp(GameState&) {}
