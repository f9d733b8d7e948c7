// A menu that waits for input makes no pass: the real main loop sits in its
// event wait, costs next to no processor time, and draws nothing until an
// event comes.

#include <pthread.h>

#include <chrono>
#include <ctime>
#include <thread>

#include "app/MainLoop.h"
#include "replay/SessionRecorder.h"
#include "tests/support/HeadlessTest.h"

namespace {

using namespace std::chrono_literals;

constexpr std::uint32_t marker = 0xFF00FF;  // a colour no menu screen shows
constexpr std::uint32_t menuBlue = 0x5C94FC;

long long cpuNanoseconds(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return t.tv_sec * 1'000'000'000LL + t.tv_nsec;
}

class IdleMenu : public HeadlessTest {};

TEST_F(IdleMenu, NoPassRunsAndNoProcessorTimeIsSpentUntilAnEventComes) {
    SDL_FillRect(s.screen, nullptr, SDL_MapRGB(s.screen->format, 0xFF, 0x00, 0xFF));
    clockid_t loopClock;
    ASSERT_EQ(pthread_getcpuclockid(pthread_self(), &loopClock), 0);

    // A second thread watches the loop for an idle second, then closes the window.
    long long idleCpu = -1;
    std::uint32_t screenWhileIdle = 0;
    std::thread watcher([&] {
        std::this_thread::sleep_for(200ms);  // the loop is in its wait by now
        const long long before = cpuNanoseconds(loopClock);
        std::this_thread::sleep_for(1000ms);
        idleCpu = cpuNanoseconds(loopClock) - before;
        screenWhileIdle = pixelAt(s.screen, 400, 300);  // the loop draws nothing while it waits
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
    });
    SessionRecorder recorder(s, StartOptions{.seed = 1});
    runMainLoop(s, recorder);
    watcher.join();

    EXPECT_EQ(screenWhileIdle, marker) << "a pass ran without an event";
    // A pass at the frame cap costs a full-window fill and more, 62 times a
    // second; waiting wakes only to look for events.
    EXPECT_LT(idleCpu, 5'000'000) << "ns spent by the loop in one idle second";
    // The window close still got its pass: the menu is drawn, and the loop has ended.
    EXPECT_EQ(pixelAt(s.screen, 5, 5), menuBlue);
    EXPECT_FALSE(s.appRunning);
}

}  // namespace
