#pragma once

// The game's end: its saved files and replays written, its libraries closed.

#include <string>
#include <vector>

#include "replay/ProvedRuns.h"

struct GameState;
class SessionRecorder;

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
