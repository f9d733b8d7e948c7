// A menu that waits for input makes no pass: the real main loop sits in one
// event wait, flips nothing, renders nothing and draws nothing until an event
// comes, and then makes exactly one pass for it. What it costs in processor
// time meanwhile is a figure of `make bench`.

#include <chrono>
#include <thread>

#include "app/Gamepad.h"
#include "app/MainLoop.h"
#include "replay/SessionRecorder.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/HeadlessTest.h"
#include "tests/support/LiveObjects.h"
#include "tests/support/LoopCalls.h"

namespace {

constexpr std::uint32_t marker = 0xFF00FF;  // a colour no menu screen shows
constexpr std::uint32_t menuBlue = 0x5C94FC;

// What the loop has done since the test began, as a second thread sees it.
struct Seen {
    std::size_t waits = 0, flips = 0, texts = 0;
    std::uint32_t pixel = 0;
};

class IdleMenu : public HeadlessTest {
protected:
    const std::size_t waitsBefore = eventWaits(), flipsBefore = flips(), textsBefore = textsRendered();

    // The loop is inside its wait number `n`, the passes before it done.
    bool inWait(std::size_t n) const { return waitingForEvent() && eventWaits() - waitsBefore == n; }

    Seen look() const {
        return {eventWaits() - waitsBefore, flips() - flipsBefore, textsRendered() - textsBefore,
                pixelAt(s.screen, 400, 300)};
    }

    static void push(Uint8 type) {
        SDL_Event event{};
        event.type = type;
        SDL_PushEvent(&event);
    }
};

TEST_F(IdleMenu, NoPassRunsAndNothingIsDrawnUntilAnEventComesThenOnePassPerEvent) {
    SDL_FillRect(s.screen, nullptr, SDL_MapRGB(s.screen->format, 0xFF, 0x00, 0xFF));

    // A second thread watches the loop while it waits, then wakes it with a
    // mouse motion and at last closes the window. Looking longer only makes
    // the check stricter: however busy the machine, a loop that waits has
    // nothing to show.
    bool firstWait = false, secondWait = false;
    Seen idle, afterMotion;
    std::thread watcher([&] {
        firstWait = waitFor([&] { return inWait(1); }, 30);
        if (!firstWait) return push(SDL_QUIT);
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        idle = look();
        push(SDL_MOUSEMOTION);
        secondWait = waitFor([&] { return inWait(2); }, 30);
        afterMotion = look();
        push(SDL_QUIT);
    });
    SessionRecorder recorder(s.startTexts, s.display.refusals, StartOptions{.seed = 1});
    const Gamepad pad;
    runMainLoop(s, recorder, pad);
    watcher.join();

    ASSERT_TRUE(firstWait) << "the loop never waited for an event";
    EXPECT_EQ(idle.waits, 1u) << "the wait returned without an event";
    EXPECT_EQ(idle.flips, 0u) << "a pass ran without an event";
    EXPECT_EQ(idle.texts, 0u);
    EXPECT_EQ(idle.pixel, marker) << "something was drawn without an event";

    ASSERT_TRUE(secondWait) << "the loop did not wait again after the motion";
    EXPECT_EQ(afterMotion.flips, 1u) << "one event, one pass";
    EXPECT_EQ(afterMotion.texts, 0u) << "the main menu renders no text";
    EXPECT_EQ(afterMotion.pixel, menuBlue) << "the pass drew the menu";

    // The window close still got its pass, and the loop has ended.
    EXPECT_EQ(look().flips, 2u);
    EXPECT_EQ(look().waits, 2u);
    EXPECT_FALSE(s.appRunning);
}

}  // namespace
