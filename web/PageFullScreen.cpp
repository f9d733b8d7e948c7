/*
 * Passes the screen surface's full-screen flag on to the page's hook, a null screen counting as
 * off.
 */
#include "web/PageFullScreen.h"

#include <emscripten.h>

namespace {
EM_JS(void, tellPageFullScreen, (int on), {
    if (Module.followFullScreen) Module.followFullScreen(!!on);
});
}  // namespace

void followFullScreen(const SDL_Surface* screen) {
    // Neither 0 nor 1, so the first call always tells.
    static int told = -1;
    const int on = screen && (screen->flags & SDL_FULLSCREEN) ? 1 : 0;
    if (on == told) return;
    told = on;
    tellPageFullScreen(on);
}
