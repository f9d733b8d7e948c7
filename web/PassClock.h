#pragma once

// The page makes its passes at the desktop's pace, one every 16 ms, 62.5 a
// second, but on the browser's display frames, so that each frame shows a
// new pass whatever the display's rate. At each frame it makes the passes
// owed since the last: one or two at 60 Hz, none or one at 120 Hz. Never more
// than two: a longer debt (a hidden tab, a stalled browser) is dropped, as
// the desktop, which sleeps out the rest of each frame, never makes up lost
// time either.

class PassClock {
public:
    static constexpr double passMs = 16;
    static constexpr int mostPassesAFrame = 2;

    // Pacing begins on a display frame at `now` (milliseconds), which shows
    // the pass just made: the next is owed 16 ms later.
    void restart(double now) { due = now + passMs; }

    // The passes owed at a display frame at `now`, from 0 to mostPassesAFrame.
    int owed(double now);

private:
    double due = 0;  // when the next pass is owed
};
