#pragma once

// Ctrl+C and a terminate signal while a replay is verified or watched. The
// game itself takes them as a window closed, through SDL; a replay's passes
// do not read the window's events, so these are caught here and looked at
// between passes.

// From now on SIGINT and SIGTERM are noted instead of ending the program.
// Call before SDL starts, which then leaves them to the game.
void catchStopSignals();

// The signal that asked to stop, or 0 when none has.
int stopSignal();

// The exit status of a program stopped by `signal`, as a shell gives it.
inline int stoppedStatus(int signal) {
    return 128 + signal;
}
