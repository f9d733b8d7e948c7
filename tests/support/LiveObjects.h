#pragma once

// What the game has made and not yet freed: every surface, font, sound chunk
// and music track it got from SDL, SDL_ttf and SDL_mixer. The test binary is
// linked with --wrap on these calls, so the game's own calls pass through here
// while the libraries' calls among themselves do not.

#include <cstddef>

// Surfaces the game holds now: pictures, the icon and every rendered text.
std::size_t liveSurfaces();

// Texts rendered so far, those freed again included.
std::size_t textsRendered();

// Frees everything the game still holds, as the libraries' shut-down would
// leave it, so that the leak checker sees only what was really lost.
void releaseLiveObjects();
