#include "web/GlibcRandom.h"

void GlibcRandom::reseed(unsigned seed) {
    std::int32_t word = static_cast<std::int32_t>(seed == 0 ? 1 : seed);
    state_[0] = static_cast<std::uint32_t>(word);
    for (std::size_t i = 1; i < state_.size(); ++i) {
        // 16807 * word mod 2^31 - 1, by Schrage's method, without overflow.
        const std::int32_t hi = word / 127773, lo = word % 127773;
        word = 16807 * lo - 2836 * hi;
        if (word < 0) word += 2147483647;
        state_[i] = static_cast<std::uint32_t>(word);
    }
    front_ = 3;
    rear_ = 0;
    for (int i = 0; i < 310; ++i) next();  // the C library stirs the state ten times over
}

int GlibcRandom::next() {
    state_[front_] += state_[rear_];
    const int result = static_cast<int>(state_[front_] >> 1);
    front_ = (front_ + 1) % 31;
    rear_ = (rear_ + 1) % 31;
    return result;
}
