#pragma once

// What the game has made and not yet freed: every surface, font, sound chunk
// and music track it got from SDL, SDL_ttf and SDL_mixer. The test binary is
// linked with --wrap on these calls, so the game's own calls pass through here
// while the libraries' calls among themselves do not. Nothing may be left
// when the libraries shut down: the game frees what it made before that.

#include <cstddef>

// Surfaces the game holds now: pictures, the icon and every rendered text.
std::size_t liveSurfaces();

// Texts rendered so far, those freed again included.
std::size_t textsRendered();

// Colour keys set so far on a surface other than the last picture read while
// that picture, as read, was still held: a converted picture keyed before
// the picture it was converted from was freed.
std::size_t keysBeforeReadFreed();

// What the game holds now of each kind the libraries make for it.
struct LiveCounts {
    std::size_t surfaces = 0, fonts = 0, chunks = 0, tracks = 0;
    bool operator==(const LiveCounts&) const = default;
};
LiveCounts liveObjects();
