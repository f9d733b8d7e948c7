#pragma once

// A display that refuses video modes, for the headless tests: the test binary
// is linked with --wrap=SDL_SetVideoMode, so the game's calls pass through
// here, and a refused mode fails as SDL fails it for a display too small,
// leaving the current screen as it was.

enum class RefusedModes { none, fullscreen, all };

// What the display refuses from now on; a test that sets it resets it to
// `none` at its end through the guard below.
extern RefusedModes refusedModes;

struct RefusingModes {
    explicit RefusingModes(RefusedModes refused) { refusedModes = refused; }
    ~RefusingModes() { refusedModes = RefusedModes::none; }
};
