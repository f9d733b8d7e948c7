#pragma once

// Collects the runs and prints them as one Markdown table at the end: each
// row's median, its share of the 16 ms frame, its ratio to the floor (one
// full-window fill, measured in the same run) and whether it meets its target.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

// What a row must stay within.
enum class Target {
    floor,     // the yardstick itself
    pass,      // at most 5 % of the frame
    runFrame,  // at most 5 % of the frame and 3 times the floor
    startUp,   // under 250 ms
    present,   // the frame enlarged before the flip: at most 10 % of the frame
    idle,      // processor time of an idle second in a menu: next to none
    verify,    // a pass of --verify: at most a twentieth of the floor
    // A second of a run in a real window: the classic library's is the
    // yardstick, sdl12-compat as the game sets it up at most twice that, and
    // sdl12-compat as the library sets itself up only for comparison.
    windowClassic,
    windowCompat,
    windowCompared,
};

// Names each benchmark with the target it is held to.
std::string rowName(const char* label, Target target);

class TableReporter : public benchmark::BenchmarkReporter {
public:
    bool ReportContext(const Context& context) override;
    void ReportRuns(const std::vector<Run>& runs) override;
    void Finalize() override;

    // Whether every row met its target.
    bool allMet() const { return met; }

private:
    struct Row {
        std::string label;
        Target target;
        double medianNs, texts, heapBlocks, heapGrowth, runs, residentBytes;
        std::string error;
    };
    // The rows of a run in a real window, as a table of their own.
    void printWindowRows();

    std::vector<Row> rows;
    std::string machine;
    bool met = true;
};
