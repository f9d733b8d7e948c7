#pragma once

// The game's full-screen setting in the page is the browser's full screen.

#include <SDL/SDL.h>

// Tells the page whether the screen the game flips was asked for full screen,
// each time that changes. The page asks the browser for it at the next key or
// touch (browsers grant it only then) and leaves it when the setting goes off.
// A browser that refuses is not the display refusing: the game never hears of
// it, and the setting stays as the player made it.
void followFullScreen(const SDL_Surface* screen);
