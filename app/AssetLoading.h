#pragma once

// Loading what the game shows and plays, once at start-up.

#include <stdexcept>

struct GameState;

// What start-up could not open or load: the file or the call, and why.
struct StartupError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The window icon, loaded before the video mode is set.
void loadIcon(GameState& s);

// After the video mode: audio device, music, sounds, volumes, fonts, start-up
// texts, pictures, controls texts. Throws StartupError on the first failure;
// a missing sound device is no failure, the game then plays without sound.
void loadAssets(GameState& s);

// For passes played by the rules alone, drawing nothing: only the pictures
// whose sizes the rules read (the clouds'), as read from their files.
void loadRulePictures(GameState& s);
