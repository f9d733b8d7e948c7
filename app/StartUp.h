#pragma once

#include "app/AssetLoading.h"
#include "core/StartOptions.h"

struct GameState;

// Everything from folding in the records killed games left and seeding the
// random numbers to the record texts. Throws StartupError naming what could
// not be opened.
void startUp(GameState& s, const StartOptions& options);

// The same, but when something cannot be opened: one line on standard error
// naming it, the game closed again (closeLibraries), and false.
bool startUpOrSayWhy(GameState& s, const StartOptions& options);
