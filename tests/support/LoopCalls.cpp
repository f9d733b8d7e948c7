/*
 * Each wrapper notes the call in an atomic, hands it to the real SDL function and returns that
 * function's result unchanged.
 */
#include "tests/support/LoopCalls.h"

#include <SDL/SDL.h>

#include <atomic>

namespace {

std::atomic<std::size_t> flipCount{0}, waitCount{0};
std::atomic<bool> inWait{false};

}  // namespace

extern "C" {
int __real_SDL_Flip(SDL_Surface* screen);
int __real_SDL_WaitEvent(SDL_Event* event);

int __wrap_SDL_Flip(SDL_Surface* screen) {
    ++flipCount;
    return __real_SDL_Flip(screen);
}

int __wrap_SDL_WaitEvent(SDL_Event* event) {
    // Counted before the flag goes up, so a reader that sees the flag set also finds this wait in
    // the count.
    ++waitCount;
    inWait = true;
    const int got = __real_SDL_WaitEvent(event);
    inWait = false;
    return got;
}
}

std::size_t flips() {
    return flipCount;
}

std::size_t eventWaits() {
    return waitCount;
}

bool waitingForEvent() {
    return inWait;
}
