#include "core/VideoMode.h"

#include <string>

#include "core/Notice.h"
#include "core/Stage.h"
#include "core/Window.h"

namespace {

// Whether the display refused the full screen just asked for.
bool fullScreenRefused(const Video& video, const Stage& stage) {
    return video.display.replayed ? video.display.refuseFullScreen : stage.screen == nullptr;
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
void setMode(Video& video, Stage& stage, std::uint32_t flags) {
    if (video.display.none) return;  // the screen stays the stand-in it was given
    Presentation& p = video.presentation;
    p.placement = placeFrame(p, flags & SDL_FULLSCREEN);
    p.video = SDL_SetVideoMode(p.placement.videoWidth, p.placement.videoHeight, video.videoDepth, flags);
    stage.screen = p.video;
    if (!p.video || (p.video->w == windowWidth && p.video->h == windowHeight)) return;
    stage.screen = frameFor(p, p.video);
    SDL_FillRect(p.video, nullptr, SDL_MapRGB(p.video->format, 0, 0, 0));
    SDL_UpdateRect(p.video, 0, 0, 0, 0);
}

}  // namespace

bool setVideoMode(Video& video, Stage& stage, Settings& settings) {
    // A replay shows in the window whatever the session asked for.
    const std::uint32_t windowed = video.videoFlags & ~std::uint32_t(SDL_FULLSCREEN);
    setMode(video, stage, video.display.replayed ? windowed : video.videoFlags);
    if (!(video.videoFlags & SDL_FULLSCREEN) || !fullScreenRefused(video, stage)) return stage.screen != nullptr;
    // A display smaller than the game, say: the window will do.
    ++video.display.refusals;
    if (!video.display.replayed)
        notice(std::string("full screen refused (") + SDL_GetError() + "), playing in the window");
    video.videoFlags = windowed;
    settings.fullscreen = 0;
    setMode(video, stage, video.videoFlags);
    return stage.screen != nullptr;
}

void resetVideoMode(Video& video, Stage& stage, Settings& settings) {
    if (setVideoMode(video, stage, settings)) return;
    notice(std::string("SDL_SetVideoMode: ") + SDL_GetError() + ", the game ends");
    video.standInScreen.reset(SDL_CreateRGBSurface(SDL_SWSURFACE, windowWidth, windowHeight, 32, 0, 0, 0, 0));
    stage.screen = video.standInScreen.get();
    video.windowLost = true;
}

void showFrame(const Video& video, SDL_Surface* screen) {
    const Presentation& p = video.presentation;
    if (!p.video || screen != p.frame.get()) {
        SDL_Flip(screen);
        return;
    }
    const FramePlacement& at = p.placement;
    scaleFrame(screen, p.video, at.x, at.y, at.scale);
    // Only the frame's part of the video surface changes; the black around
    // it was shown when the mode was set.
    SDL_UpdateRect(p.video, at.x, at.y, at.scale * windowWidth, at.scale * windowHeight);
}
