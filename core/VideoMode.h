#pragma once

// The video mode: the window or the full screen the frame shows in, set at
// start-up and again when the settings switch the full screen.

#include <SDL/SDL.h>

#include <cstdint>

#include "core/Handles.h"
#include "core/Presentation.h"
#include "core/SavedFiles.h"

struct Stage;

// What the display answered when the game asked it for a video mode. Playing,
// the display itself answers and the session's recording notes each refused
// full screen; a replay shows in a window whatever the session asked for, and
// the display refuses the full screen where the recording says it did.
struct DisplayAnswers {
    bool replayed = false;
    bool refuseFullScreen = false;  // replayed: the answer to this pass's request
    bool none = false;              // replayed by the rules alone: no mode is ever set
    std::uint32_t refusals = 0;     // full screens refused so far
};

struct Video {
    std::uint32_t videoFlags = SDL_DOUBLEBUF | SDL_ANYFORMAT;
    int videoDepth = 0;  // the depth start-up asked for; 0 is the desktop's
    DisplayAnswers display;
    Presentation presentation;    // how the frame reaches the screen
    SurfaceHandle standInScreen;  // drawn into once the window is lost for good
    bool windowLost = false;      // not even the window could be made again: the game ends, status 1
};

// Sets the 800 x 600 video mode with videoFlags at the depth start-up asked
// for; every later pass draws into the surface it gives (the stage's
// screen). A full screen the display refuses falls back to the window, with
// the setting switched off and one line said. False, with no screen, only
// when not even the window can be made. A replay's display answers as
// recorded (DisplayAnswers).
bool setVideoMode(Video& video, Stage& stage, Settings& settings);

// Sets the mode again during play, as setVideoMode. Should not even the
// window come back, the window is lost: the game ends after this pass as if
// the window were closed, saved files and all, with status 1, and its last
// pass draws into an off-screen stand-in.
void resetVideoMode(Video& video, Stage& stage, Settings& settings);

// Shows the frame the pass drew: flipped as it is, or enlarged onto the
// larger video surface first.
void showFrame(const Video& video, SDL_Surface* screen);
