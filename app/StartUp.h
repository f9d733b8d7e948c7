#pragma once

#include <string>
#include <vector>

#include "app/AssetLoading.h"
#include "core/StartOptions.h"
#include "replay/ProvedRuns.h"

struct GameState;
class SessionRecorder;

// Everything from folding in the records killed games left and seeding the
// random numbers to the record texts. Throws StartupError naming what could
// not be opened.
void startUp(GameState& s, const StartOptions& options);

// The same, but when something cannot be opened: one line on standard error
// naming it, the game closed again (closeLibraries), and false.
bool startUpOrSayWhy(GameState& s, const StartOptions& options);

// The part of start-up the passes' rules depend on, after the random numbers
// are seeded: the clouds' speeds, the paths, the saved files (or a replay's
// recorded texts of them) and the full screen asked for.
void startRules(GameState& s, const StartOptions& options);

// Writes the saved files and, for a recorded session, its replays: its new
// records are added to the table on disk while the game holds the saved
// files' folder, or wait for the next game that can; another game's waiting
// records go in once `play` has played their runs again (keptRunPlayer).
// Returns one line for each file that could not be saved, saying why.
std::vector<std::string> saveGame(GameState& s, SessionRecorder* recorder, KeptRunPlayer play);

// Saves the game (saveGame), says what could not be saved, then closes the
// game (closeLibraries). Returns the exit status: 1 if a file
// could not be saved or the window was lost, else 0.
int shutDown(GameState& s, SessionRecorder* recorder = nullptr);

// Frees everything the game made, then closes the sound device if it was
// opened and ends the mixer, the fonts and SDL, in this order.
void closeLibraries(GameState& s);
