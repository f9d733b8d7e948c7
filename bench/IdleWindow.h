#pragma once

#include <benchmark/benchmark.h>

// Runs the built game in its own Xvfb display and measures the processor
// time of one idle second in the main menu (the row's median).
void idleMainMenuInAWindow(benchmark::State& st);
