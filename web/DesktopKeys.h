/* The game's key numbers are the desktop SDL 1.2's: its key bindings, saved
   controls and replays hold them. The browser's SDL numbers keys otherwise
   (its right arrow is 1103), so the browser build reads the desktop's
   numbers from the desktop SDL's own header in place of the browser SDL's
   key codes, and web/Platform.cpp hands the game its keys by those numbers.
   Every file of the browser build includes this first (-include). */
#ifndef ZOMPLET_DESKTOP_KEYS_H
#define ZOMPLET_DESKTOP_KEYS_H

#define _SDL_keycode_h /* the browser SDL's key codes stay out */
#include <SDL/SDL_scancode.h>
#include <SDL/SDL_stdinc.h>

#include <SDL/SDL_keysym.h> /* the desktop SDL 1.2's, found through -idirafter */

typedef Sint32 SDL_Keycode;
typedef SDLMod SDL_Keymod;

/* The desktop SDL 1.2's key array, by its numbers (web/Platform.cpp). */
#ifdef __cplusplus
extern "C" {
#endif
Uint8* SDL_GetKeyState(int* numkeys);
#ifdef __cplusplus
}
#endif

#endif
