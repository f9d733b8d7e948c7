#pragma once

struct GameState;
class Gamepad;
class SessionRecorder;

// The page's main loop: the desktop's passes, each one recorded, until
// "ВЫХОД" is chosen. A menu's pass waits for its event; a run's and the
// secret location's come on the browser's display frames at the desktop's
// pace, the last of a frame shown. `afterPass` sees the state after each.
void runPageLoop(GameState& s, SessionRecorder& recorder, const Gamepad& pad, void (*afterPass)(GameState&));
