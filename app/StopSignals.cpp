/*
 * A signal handler stores the signal's number for callers to poll.
 */
#include "app/StopSignals.h"

#include <csignal>

namespace {

// Never cleared; a later signal replaces an earlier one.
volatile std::sig_atomic_t caught = 0;

void note(int signal) {
    caught = signal;
}

}  // namespace

void catchStopSignals() {
    std::signal(SIGINT, note);
    std::signal(SIGTERM, note);
}

int stopSignal() {
    return caught;
}
