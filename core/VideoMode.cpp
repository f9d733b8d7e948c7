#include "core/VideoMode.h"

#include <string>

#include "core/GameState.h"
#include "core/Notice.h"

namespace {

// Whether the display refused the full screen just asked for.
bool fullScreenRefused(const GameState& s) {
    return s.display.replayed ? s.display.refuseFullScreen : s.screen == nullptr;
}

// The 800 x 600 frame the passes draw into while the video surface is larger,
// in the video surface's own pixel format so that the pictures made for the
// display blit into it as they are and it enlarges pixel for pixel. Made
// once, and again only if a new mode has another format.
SDL_Surface* frameFor(Presentation& p, const SDL_Surface* video) {
    const SDL_PixelFormat& format = *video->format;
    const SDL_Surface* frame = p.frame.get();
    if (!frame || frame->format->BitsPerPixel != format.BitsPerPixel || frame->format->Rmask != format.Rmask ||
        frame->format->Gmask != format.Gmask || frame->format->Bmask != format.Bmask) {
        p.frame.reset(SDL_CreateRGBSurface(SDL_SWSURFACE, windowWidth, windowHeight, format.BitsPerPixel, format.Rmask,
                                           format.Gmask, format.Bmask, format.Amask));
        if (p.frame && format.palette) SDL_SetColors(p.frame.get(), format.palette->colors, 0, format.palette->ncolors);
    }
    return p.frame.get();
}

// Asks for the mode that shows the frame with these flags. The passes draw
// into the video surface itself when it is the frame's size, otherwise into
// the frame, which the flip enlarges onto the video surface, black around it.
void setMode(GameState& s, std::uint32_t flags) {
    if (s.display.none) return;  // the screen stays the stand-in it was given
    Presentation& p = s.presentation;
    p.placement = placeFrame(p, flags & SDL_FULLSCREEN);
    p.video = SDL_SetVideoMode(p.placement.videoWidth, p.placement.videoHeight, s.videoDepth, flags);
    s.screen = p.video;
    if (!p.video || (p.video->w == windowWidth && p.video->h == windowHeight)) return;
    s.screen = frameFor(p, p.video);
    SDL_FillRect(p.video, nullptr, SDL_MapRGB(p.video->format, 0, 0, 0));
    SDL_UpdateRect(p.video, 0, 0, 0, 0);
}

}  // namespace

bool setVideoMode(GameState& s) {
    // A replay shows in the window whatever the session asked for.
    setMode(s, s.display.replayed ? s.videoFlags & ~std::uint32_t(SDL_FULLSCREEN) : s.videoFlags);
    if (!(s.videoFlags & SDL_FULLSCREEN) || !fullScreenRefused(s)) return s.screen != nullptr;
    // A display smaller than the game, say: the window will do.
    ++s.display.refusals;
    if (!s.display.replayed) notice(std::string("full screen refused (") + SDL_GetError() + "), playing in the window");
    s.videoFlags &= ~std::uint32_t(SDL_FULLSCREEN);
    s.settings.fullscreen = 0;
    setMode(s, s.videoFlags);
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

void showFrame(GameState& s) {
    const Presentation& p = s.presentation;
    if (!p.video || s.screen != p.frame.get()) {
        SDL_Flip(s.screen);
        return;
    }
    const FramePlacement& at = p.placement;
    scaleFrame(s.screen, p.video, at.x, at.y, at.scale);
    // Only the frame's part of the video surface changes; the black around
    // it was shown when the mode was set.
    SDL_UpdateRect(p.video, at.x, at.y, at.scale * windowWidth, at.scale * windowHeight);
}
