/*
 * Forwards a video mode request to SDL unchanged, or fails it with an error text and a null
 * surface, as refusedModes says at the moment of the call.
 */
#include "tests/support/RefusedVideoModes.h"

#include <SDL/SDL.h>

RefusedModes refusedModes = RefusedModes::none;

extern "C" {
SDL_Surface* __real_SDL_SetVideoMode(int width, int height, int bpp, Uint32 flags);

SDL_Surface* __wrap_SDL_SetVideoMode(int width, int height, int bpp, Uint32 flags) {
    const bool refused = refusedModes == RefusedModes::all ||
                         (refusedModes == RefusedModes::fullscreen && (flags & SDL_FULLSCREEN));
    if (!refused) return __real_SDL_SetVideoMode(width, height, bpp, flags);
    // The real function is not reached for a refused mode, so the error text is set here.
    SDL_SetError("No video mode large enough for %dx%d", width, height);
    return nullptr;
}
}
