#pragma once

// How the game's 800 x 600 frame reaches a screen larger than it: enlarged by
// a whole number, every pixel an N x N block, so the pixel art stays sharp.
// The passes always draw the 800 x 600 frame; only the flip sees the rest.

#include <SDL/SDL.h>

#include "core/Handles.h"

// The desktop's size as SDL found it before the first video mode; 0 x 0 where
// it is unknown (SDL's dummy driver).
struct DesktopSize {
    int width = 0, height = 0;
    bool known() const { return width > 0 && height > 0; }
};

// The largest scale the command line takes: an 8K display holds x7.
constexpr int maxWindowScale = 8;

// Where the frame stands on the video surface, and how much it is enlarged.
struct FramePlacement {
    int videoWidth = 0, videoHeight = 0;  // the video mode to ask for
    int x = 0, y = 0;                     // the frame's top-left corner on it
    int scale = 1;
};

// The presentation's choices, made at start-up, and what the current video
// mode made of them.
struct Presentation {
    DesktopSize desktop;
    int windowScale = 1;           // the window's scale
    bool libraryScales = false;    // sdl12-compat enlarges the window itself
    FramePlacement placement;      // of the current video mode
    SDL_Surface* video = nullptr;  // SDL's video surface while the frame is drawn apart from it
    SurfaceHandle frame;           // the 800 x 600 frame the passes draw into then
};

// Whether the SDL 1.2 the game runs on is sdl12-compat, SDL 1.2 over SDL 2,
// which calls itself 1.2.50 and later.
bool onSdl12Compat();

// The largest whole-number scale whose window fits the desktop with room for
// the desktop's panels and the window's title bar; at least 1, and 1 where
// the desktop's size is unknown.
int defaultWindowScale(DesktopSize desktop);

// The largest whole-number scale at which the frame fits the whole desktop;
// 0 for a desktop smaller than the frame or of unknown size.
int fullScreenScale(DesktopSize desktop);

// The video mode for the full screen or the window, and where the frame
// shows on it. A full screen fills the desktop, the frame at the largest
// whole-number scale in its middle; where that is not known, or the desktop
// is smaller than the frame, it is the frame's own size.
FramePlacement placeFrame(const Presentation& p, bool fullScreen);

// Copies `frame` into `target` with its top-left corner at (x, y), every pixel
// an N x N block. Both have the same pixel format; target holds the result.
void scaleFrame(SDL_Surface* frame, SDL_Surface* target, int x, int y, int scale);
