#pragma once

// Times the passes of one benchmark one at a time, so that the table can show
// the median of single passes rather than a mean spoilt by the odd slow pass
// on a shared machine, and counts what they allocate.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "bench/Counters.h"

// What the table needs from each benchmark, as counters of its run.
namespace counter {
inline constexpr const char* medianNs = "median_ns";
inline constexpr const char* texts = "texts_per_pass";
inline constexpr const char* heapBlocks = "heap_blocks_per_pass";
inline constexpr const char* heapGrowth = "heap_growth_bytes";
inline constexpr const char* runs = "runs";  // of a verified session
inline constexpr const char* residentBytes = "resident_bytes";
}  // namespace counter

// Runs `prepare` untimed and then `pass` timed, once per iteration. `prepare`
// brings the game to the state the row describes (it may play on for a while)
// and returns false when the game can no longer get there. The first
// `warmUp` passes fill the font's glyph cache and the blitter's maps and are
// neither timed nor counted.
template <class Prepare, class Pass>
void timePasses(benchmark::State& st, Prepare&& prepare, Pass&& pass, int warmUp = 50) {
    using Clock = std::chrono::steady_clock;
    for (int i = 0; i < warmUp; ++i)
        if (prepare()) pass();
    std::vector<double> ns;
    ns.reserve(static_cast<std::size_t>(st.max_iterations));
    std::size_t blocks = 0, texts = 0;
    double heapGrowth = 0;  // over the timed passes alone
    for (auto _ : st) {
        if (!prepare()) {
            st.SkipWithError("the game did not reach the state this row measures");
            return;
        }
        const std::size_t blocks0 = heapAllocations(), texts0 = textsRendered();
        const long long heap0 = heapInUse();
        const Clock::time_point t0 = Clock::now();
        pass();
        const Clock::time_point t1 = Clock::now();
        blocks += heapAllocations() - blocks0;
        texts += textsRendered() - texts0;
        heapGrowth += static_cast<double>(heapInUse() - heap0);
        ns.push_back(std::chrono::duration<double, std::nano>(t1 - t0).count());
    }
    const auto middle = ns.begin() + static_cast<std::ptrdiff_t>(ns.size() / 2);
    std::nth_element(ns.begin(), middle, ns.end());
    const double passes = static_cast<double>(ns.size());
    st.counters[counter::medianNs] = *middle;
    st.counters[counter::texts] = static_cast<double>(texts) / passes;
    st.counters[counter::heapBlocks] = static_cast<double>(blocks) / passes;
    st.counters[counter::heapGrowth] = heapGrowth;
}

// A pass that needs no preparation.
inline bool ready() {
    return true;
}
