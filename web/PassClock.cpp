#include "web/PassClock.h"

#include <algorithm>

int PassClock::owed(double now) {
    if (now < due) return 0;
    const int passes = int(std::min<double>(mostPassesAFrame, (now - due) / passMs + 1));
    due += passes * passMs;
    // What is still owed now is dropped: the next pass comes a pass later.
    if (due <= now) due = now + passMs;
    return passes;
}
