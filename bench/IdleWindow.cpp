// The real game in a virtual X display, waiting in the main menu: how much
// processor time one idle second costs it, all threads together.

#include "bench/IdleWindow.h"

#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "bench/PassTimer.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/Harness.h"

namespace fs = std::filesystem;

namespace {

// An Xvfb display of its own. Other programs on the machine may run Xvfb as
// well, so it tries numbers away from the usual low ones until one is free;
// Xvfb tells through a pipe when it is ready.
struct VirtualDisplay {
    std::optional<ChildProcess> server;
    std::string name;

    explicit VirtualDisplay(const std::string& dir) {
        for (int attempt = 0; attempt < 20 && name.empty(); ++attempt) {
            const std::string number = ":" + std::to_string(300 + (getpid() * 7 + attempt * 31) % 600);
            if (start(dir, number)) name = number;
        }
    }

    bool start(const std::string& dir, const std::string& number) {
        int fds[2];
        if (pipe(fds) != 0) return false;
        server.emplace(dir,
                       std::vector<std::string>{"Xvfb", number, "-displayfd", std::to_string(fds[1]), "-screen", "0",
                                                "800x600x24", "-nolisten", "tcp"},
                       std::vector<std::string>{});
        close(fds[1]);
        // The number comes in two writes, its digits and a line break; Xvfb
        // gives up if the pipe closes before the second.
        std::string said;
        char c;
        while (said.find('\n') == std::string::npos && read(fds[0], &c, 1) == 1) said += c;
        close(fds[0]);
        if (!said.empty()) return true;  // nothing when it gave up: the number is taken
        server.reset();
        return false;
    }
};

// Nanoseconds that all threads of `pid` have spent on a processor.
long long cpuNanoseconds(pid_t pid) {
    long long total = 0;
    for (const auto& task : fs::directory_iterator("/proc/" + std::to_string(pid) + "/task")) {
        std::ifstream stats(task.path() / "schedstat");
        long long onCpu = 0;
        stats >> onCpu;
        total += onCpu;
    }
    return total;
}

}  // namespace

void idleMainMenuInAWindow(benchmark::State& st) {
    const std::string dir = makeScratchDataDir();
    // Now and then SDL cannot open a display on this machine and the game ends
    // at once with its start-up error: try again with a fresh display.
    std::optional<VirtualDisplay> display;
    std::optional<ChildProcess> game;
    for (int attempt = 0; attempt < 5 && !game; ++attempt) {
        game.reset();  // a game ends before its display
        display.emplace(dir);
        if (display->name.empty()) continue;
        game.emplace(
            dir, gameCommand(),
            std::vector<std::string>{"DISPLAY=" + display->name, "SDL_VIDEODRIVER=x11", "SDL_AUDIODRIVER=dummy"});
        // Start-up, the window's first events and the passes they cause are over well within this.
        sleepMs(1500);
        if (!game->running()) game.reset();
    }
    if (!game) {
        st.SkipWithError("the game did not start in a virtual display");
        fs::remove_all(dir);
        return;
    }
    std::vector<long long> seconds;
    for (auto _ : st) {
        const long long before = cpuNanoseconds(game->id());
        sleepMs(1000);
        seconds.push_back(cpuNanoseconds(game->id()) - before);
    }
    std::sort(seconds.begin(), seconds.end());
    st.counters[counter::medianNs] = static_cast<double>(seconds[seconds.size() / 2]);

    // A terminate signal reaches the loop as a window close: one pass, the saved files, the end.
    game->send(SIGTERM);
    if (game->wait(10) != 0) st.SkipWithError("the game did not end normally");
    fs::remove_all(dir);
}
