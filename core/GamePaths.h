#pragma once

#include <string>

// Where the game finds its pictures, sounds and font, and where it keeps the
// three saved files: in data/ when it runs from its project folder, as it
// always has; installed, the assets lie beside the program under
// share/zomplet/ and the saved files in the player's own data folder.
struct GamePaths {
    std::string assets = "data";  // holds img/, audio/ and NES.ttf
    std::string saves = "data";   // holds records.txt, settings.txt, controls.txt
};
