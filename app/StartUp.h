#pragma once

#include "app/AssetLoading.h"
#include "core/StartOptions.h"

struct GameState;

// Everything from seeding the random numbers to the record texts. Throws StartupError naming what could not be opened.
void startUp(GameState& s, const StartOptions& options);

// Writes the saved files and shuts the libraries down. Returns the exit
// status: 1 if a file could not be saved or the window was lost, else 0.
int shutDown(GameState& s);

// Ends the mixer, the fonts and SDL, in this order.
void closeLibraries();
