#pragma once

// The GNU C library's rand after srand: its additive generator with 31
// words of state (TYPE_3), seeded by a multiplicative one. The game's
// random draws, and so its replays, follow this sequence on the desktop;
// the browser's C library has another, so the page draws this one.

#include <array>
#include <cstdint>

class GlibcRandom {
public:
    explicit GlibcRandom(unsigned seed = 1) { reseed(seed); }
    void reseed(unsigned seed);
    int next();  // 0 .. 2^31 - 1

private:
    std::array<std::uint32_t, 31> state_{};
    int front_ = 3, rear_ = 0;
};
