/*
 * Judges benchmark medians against fixed limits and prints the results as Markdown. A label is
 * tied to its target when a benchmark is named; each reported run then looks its target up by that
 * label and is stored as a row. Nothing is printed until the end, because the ratios need a
 * yardstick row that may be reported after the rows measured against it. Window rows go to a
 * second table with a yardstick of their own. Both tables can clear the shared verdict, so it is
 * final only after both are printed.
 */
#include "bench/Table.h"

#include <cstdio>
#include <map>

#include "bench/PassTimer.h"

namespace {

constexpr double frameNs = 16e6;
constexpr double passShare = 0.05;     // of the frame
constexpr double presentShare = 0.10;  // of the frame: ×3 writes 17 MB, as fast as the memory takes them
constexpr double runFrameFloors = 3.0;
constexpr double startUpNs = 250e6;
constexpr double idleNsPerSecond = 10e6;  // 1 %: a pass at the frame cap would cost several times that
constexpr double verifyFloors = 0.05;
// Thirty minutes of play at the frame cap, one pass every 16 ms.
constexpr double halfHourPasses = 30 * 60 * 1e9 / frameNs;
constexpr double compatClassics = 2.0;  // sdl12-compat's run against the classic library's

// Both printing loops use this test, one to skip and one to select, so each row lands in exactly
// one table.
bool windowRow(Target target) {
    return target == Target::windowClassic || target == Target::windowCompat || target == Target::windowCompared;
}

std::map<std::string, Target>& targets() {
    // A local static is built on the first call, so labels can be registered even while other
    // files' globals are still being initialised.
    static std::map<std::string, Target> byLabel;
    return byLabel;
}

// A counter the run did not set reads as 0; for a yardstick's median that means no ratio can be
// taken.
double counterOf(const benchmark::BenchmarkReporter::Run& run, const char* name) {
    const auto found = run.counters.find(name);
    return found == run.counters.end() ? 0.0 : found->second.value;
}

const char* targetText(Target target) {
    switch (target) {
        case Target::floor: return "yardstick";
        case Target::pass: return "≤ 5 % of frame";
        case Target::present: return "≤ 10 % of frame";
        case Target::runFrame: return "≤ 5 % of frame, ≤ 3× floor";
        case Target::startUp: return "< 250 ms";
        case Target::idle: return "< 10 ms per second";
        case Target::verify: return "≤ 0.05× floor";
        case Target::windowClassic: return "yardstick";
        case Target::windowCompat: return "≤ 2× classic";
        case Target::windowCompared: return "for comparison";
    }
    return "";
}

// floorNs: the floor's row, or for a window row the classic library's.
bool meets(Target target, double medianNs, double floorNs) {
    // A floorNs of 0 means no yardstick was measured, so a limit relative to it is passed over.
    // For runFrame the tighter limit rules: a floor of 200 µs allows 600 µs, while one of 300 µs
    // would allow 900 µs and the 800 µs share of the frame decides instead.
    switch (target) {
        case Target::floor: return true;
        case Target::pass: return medianNs <= passShare * frameNs;
        case Target::present: return medianNs <= presentShare * frameNs;
        case Target::runFrame:  // without the floor row (filtered out) only the share is checked
            return medianNs <= passShare * frameNs && (floorNs == 0 || medianNs <= runFrameFloors * floorNs);
        case Target::startUp: return medianNs < startUpNs;
        case Target::idle: return medianNs < idleNsPerSecond;
        case Target::verify: return floorNs == 0 || medianNs <= verifyFloors * floorNs;
        case Target::windowClassic:
        case Target::windowCompared: return true;
        case Target::windowCompat: return floorNs == 0 || medianNs <= compatClassics * floorNs;
    }
    return false;
}

}  // namespace

std::string rowName(const char* label, Target target) {
    // Naming the same label again replaces its target; the label must equal the function name
    // under which the run is reported.
    targets()[label] = target;
    return label;
}

bool TableReporter::ReportContext(const Context& context) {
    char line[160];
    std::snprintf(line, sizeof line,
                  "%d CPUs at %.0f MHz; SDL dummy video, 800 x 600 x 32-bit screen; medians of single passes",
                  context.cpu_info.num_cpus, context.cpu_info.cycles_per_second / 1e6);
    machine = line;
    // Returning false would tell the library not to run the benchmarks.
    return true;
}

void TableReporter::ReportRuns(const std::vector<Run>& runs) {
    for (const Run& run : runs) {
        const std::string label = run.run_name.function_name;
        // An empty error marks a run that succeeded, and the tables test only that.
        rows.push_back({label, targets()[label], counterOf(run, counter::medianNs), counterOf(run, counter::texts),
                        counterOf(run, counter::heapBlocks), counterOf(run, counter::heapGrowth),
                        counterOf(run, counter::runs), counterOf(run, counter::residentBytes),
                        run.error_occurred ? run.error_message : ""});
    }
}

void TableReporter::Finalize() {
    // Found before any row is judged, as the floor may stand anywhere in the list; with several,
    // the last one counts.
    double floorNs = 0;
    Row verification{};
    for (const Row& row : rows)
        if (row.target == Target::floor) floorNs = row.medianNs;

    std::printf("%s\n\n", machine.c_str());
    std::printf(
        "| pass | median | of 16 ms | × floor | texts / pass | heap blocks / pass | heap growth | target | met |\n");
    std::printf("|---|---:|---:|---:|---:|---:|---:|---|---|\n");
    for (const Row& row : rows) {
        if (windowRow(row.target)) continue;
        if (!row.error.empty()) {
            std::printf("| %s | – | – | – | – | – | – | %s | no: %s |\n", row.label.c_str(), targetText(row.target),
                        row.error.c_str());
            met = false;
            continue;
        }
        const bool ok = meets(row.target, row.medianNs, floorNs);
        met = met && ok;
        // The median here is processor time per second, not the time of a pass, so a share of the
        // frame or a ratio to the floor would mean nothing.
        if (row.target == Target::idle) {
            std::printf("| %s | %.2f ms | – | – | – | – | – | %s | %s |\n", row.label.c_str(), row.medianNs / 1e6,
                        targetText(row.target), ok ? "yes" : "**no**");
            continue;
        }
        if (row.target == Target::startUp) {
            std::printf("| %s | %.1f ms | – | – | %.0f | %.0f | – | %s | %s |\n", row.label.c_str(), row.medianNs / 1e6,
                        row.texts, row.heapBlocks, targetText(row.target), ok ? "yes" : "**no**");
            continue;
        }
        if (row.target == Target::verify) verification = row;
        // The dash stays when there is no floor, which also avoids dividing by zero.
        char floors[16] = "–";
        if (floorNs > 0)  // a pass of --verify is a few thousandths of the floor
            std::snprintf(floors, sizeof floors, row.target == Target::verify ? "%.3f" : "%.2f",
                          row.medianNs / floorNs);
        std::printf("| %s | %.1f µs | %.2f %% | %s | %.2f | %.2f | %.0f B | %s | %s |\n", row.label.c_str(),
                    row.medianNs / 1e3, 100.0 * row.medianNs / frameNs, floors, row.texts, row.heapBlocks,
                    row.heapGrowth, targetText(row.target), ok ? "yes" : "**no**");
    }
    // Stays 0 when no verify row succeeded, and the summary is left out. With a median of 2000 ns
    // it reports 500 000 passes per second, and the half hour's 112 500 passes take 0.225 s.
    if (verification.medianNs > 0)
        std::printf(
            "\n--verify: %.0f passes per second over a session of %.0f runs, %.3f × floor a pass; "
            "a 30-minute session (%.0f passes at the 16 ms frame cap) in %.2f s\n",
            1e9 / verification.medianNs, verification.runs, floorNs > 0 ? verification.medianNs / floorNs : 0.0,
            halfHourPasses, halfHourPasses * verification.medianNs / 1e9);
    printWindowRows();
}

void TableReporter::printWindowRows() {
    // The classic library's row is this table's yardstick; a failed one is ignored, leaving 0 and
    // so no ratio and no limit for the compat row.
    double classicNs = 0;
    for (const Row& row : rows)
        if (row.target == Target::windowClassic && row.error.empty()) classicNs = row.medianNs;
    std::printf(
        "\nA second of a run in an 800 × 600 window under Xvfb, on each SDL 1.2 library; processor time of all\n"
        "the game's threads, median of single seconds, and resident memory at the end\n\n");
    std::printf("| library | processor time per second | × classic | resident memory | target | met |\n");
    std::printf("|---|---:|---:|---:|---|---|\n");
    for (const Row& row : rows) {
        if (!windowRow(row.target)) continue;
        if (!row.error.empty()) {
            std::printf("| %s | – | – | – | %s | no: %s |\n", row.label.c_str(), targetText(row.target),
                        row.error.c_str());
            met = false;
            continue;
        }
        const bool ok = meets(row.target, row.medianNs, classicNs);
        met = met && ok;
        char classics[16] = "–";
        if (classicNs > 0) std::snprintf(classics, sizeof classics, "%.2f", row.medianNs / classicNs);
        std::printf("| %s | %.1f ms | %s | %.0f MB | %s | %s |\n", row.label.c_str(), row.medianNs / 1e6, classics,
                    row.residentBytes / 1e6, targetText(row.target), ok ? "yes" : "**no**");
    }
}
