#include "core/VideoMode.h"

#include <string>

#include "core/GameState.h"
#include "core/Notice.h"

namespace {

// Whether the display refused the full screen just asked for.
bool fullScreenRefused(const GameState& s) {
    return s.display.replayed ? s.display.refuseFullScreen : s.screen == nullptr;
}

}  // namespace

bool setVideoMode(GameState& s) {
    auto setMode = [&](std::uint32_t flags) {
        s.screen = SDL_SetVideoMode(windowWidth, windowHeight, s.videoDepth, flags);
    };
    // A replay shows in the window whatever the session asked for.
    setMode(s.display.replayed ? s.videoFlags & ~std::uint32_t(SDL_FULLSCREEN) : s.videoFlags);
    if (!(s.videoFlags & SDL_FULLSCREEN) || !fullScreenRefused(s)) return s.screen != nullptr;
    // A display smaller than the game, say: the window will do.
    ++s.display.refusals;
    if (!s.display.replayed) notice(std::string("full screen refused (") + SDL_GetError() + "), playing in the window");
    s.videoFlags &= ~std::uint32_t(SDL_FULLSCREEN);
    s.settings.fullscreen = 0;
    setMode(s.videoFlags);
    return s.screen != nullptr;
}

void resetVideoMode(GameState& s) {
    if (setVideoMode(s)) return;
    notice(std::string("SDL_SetVideoMode: ") + SDL_GetError() + ", the game ends");
    s.standInScreen.reset(SDL_CreateRGBSurface(SDL_SWSURFACE, windowWidth, windowHeight, 32, 0, 0, 0, 0));
    s.screen = s.standInScreen.get();
    s.appRunning = false;
    s.windowLost = true;
}
