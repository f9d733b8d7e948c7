#pragma once

struct GameState;

// Sets the 800 x 600 video mode with videoFlags at the depth start-up asked
// for; every later pass draws into the surface it gives. A full screen the
// display refuses falls back to the window, with the setting switched off
// and one line said. False, with no screen, only when not even the window
// can be made. A replay's display answers as recorded (DisplayAnswers).
bool setVideoMode(GameState& s);

// Sets the mode again during play, as setVideoMode. Should not even the
// window come back, the game ends as if the window were closed, saved files
// and all, with status 1; its last pass draws into an off-screen stand-in.
void resetVideoMode(GameState& s);

// Shows the frame the pass drew: flipped as it is, or enlarged onto the
// larger video surface first.
void showFrame(GameState& s);
