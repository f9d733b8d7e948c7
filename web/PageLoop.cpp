#include "web/PageLoop.h"

#include <emscripten.h>

#include "app/GameState.h"
#include "app/MainLoop.h"
#include "core/VideoMode.h"
#include "web/PassClock.h"

namespace {

// The body is JavaScript, laid out by hand.
// clang-format off

// Gives the browser its turn until its next display frame, and returns the
// frame's time in milliseconds. A tab hidden gets no frames: its hiding ends
// the wait at once, so that the next pass hears of it and pauses the run.
EM_ASYNC_JS(double, nextDisplayFrame, (), {
    return await new Promise(done => {
        const hidden = () => end(performance.now());
        const frame = requestAnimationFrame(time => end(time));
        function end(time) {
            cancelAnimationFrame(frame);
            document.removeEventListener('visibilitychange', hidden);
            done(time);
        }
        document.addEventListener('visibilitychange', hidden);
    });
});

// clang-format on

}  // namespace

void runPageLoop(GameState& s, SessionRecorder& recorder, const Gamepad& pad, void (*afterPass)(GameState&)) {
    PassInput input;
    const auto pass = [&] {
        readInput(s, input, pad);
        recordedPass(s, recorder, input);
        afterPass(s);
    };
    PassClock clock;
    bool paced = false;
    while (s.appRunning) {
        if (waitsForEvent(s)) {
            paced = false;
            pass();
            showFrame(s, s.screen);
            continue;
        }
        const double now = nextDisplayFrame();
        if (!paced) {
            // The frame shows the pass that started the run.
            clock.restart(now);
            paced = true;
            continue;
        }
        const int owed = clock.owed(now);
        for (int made = 0; made < owed && s.appRunning && !waitsForEvent(s); ++made) pass();
        if (owed > 0) showFrame(s, s.screen);
    }
}
