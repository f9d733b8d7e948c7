#pragma once

// How the game finds its folders (GamePaths), from what the system tells.

#include <filesystem>
#include <optional>
#include <string>

#include "core/GamePaths.h"

// What the lookup reads from the system, gathered in one place so that tests
// can hand it their own.
struct PathClues {
    std::filesystem::path workDir;  // the current folder
    std::filesystem::path program;  // the running program's own file
    std::string xdgDataHome;        // $XDG_DATA_HOME, empty when unset
    std::string home;               // the player's home folder
};

PathClues systemPathClues();

// data/ of the current folder when it holds the assets; otherwise
// <program's folder>/../share/zomplet/ when that does, with the saved files
// in $XDG_DATA_HOME/zomplet/ (~/.local/share/zomplet/ when it is unset or not
// absolute). With neither, data/ as ever, where start-up names the first
// file it cannot open.
GamePaths findGamePaths(const PathClues& clues);

// Makes the saved-files folder, and any parents, when missing; a new folder
// is the player's alone (0700). When there is no folder afterwards, says
// why: the folder's own reason, not that of the first file saved into it.
std::optional<std::string> makeSaveFolder(const std::string& folder);
