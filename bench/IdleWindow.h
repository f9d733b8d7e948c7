#pragma once

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

// Runs the built game in its own Xvfb display and measures the processor
// time of one idle second in the main menu (the row's median).
void idleMainMenuInAWindow(benchmark::State& st);

// The SDL 1.2 library a window row runs the game on, and the environment
// that comes with it.
struct WindowLibrary {
    const char* libraryPath;            // LD_LIBRARY_PATH, "" for the system's default
    std::vector<std::string> settings;  // further environment, as a player would set it
};

// Runs the built game on `library` in its own Xvfb display, starts a run with
// Return and measures the processor time of each second of it (the row's
// median) and the resident memory at the end.
void runInAWindow(benchmark::State& st, const WindowLibrary& library);
