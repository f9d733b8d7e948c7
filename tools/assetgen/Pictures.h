#pragma once

// Pictures drawn as text grids: one character per pixel, each character a
// colour of the game's palette.

#include <map>
#include <string>

#include "tools/assetgen/OutputFiles.h"

namespace assetgen {

using Palette = std::map<char, Rgb>;

// Lines "key name red green blue"; the key '.' must be magenta.
Palette readPalette(const std::string& path);

// A picture source: its size, then grids placed at positions, optionally
// enlarged or outlined, and copies of parts of it (see assets/img/README).
Image readPicture(const std::string& path, const Palette& palette);

}  // namespace assetgen
