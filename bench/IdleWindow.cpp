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

// Resident memory of `pid`, in bytes.
double residentBytes(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0) return 1024.0 * std::stod(line.substr(6));
    return 0;
}

// The game started in a display of its own, on `library`, in the main menu.
struct GameInADisplay {
    std::string dir = makeScratchDataDir();
    std::optional<VirtualDisplay> display;
    std::optional<ChildProcess> game;

    explicit GameInADisplay(const WindowLibrary& library) {
        // Now and then SDL cannot open a display on this machine and the game
        // ends at once with its start-up error: try again with a fresh display.
        for (int attempt = 0; attempt < 5 && !game; ++attempt) {
            game.reset();  // a game ends before its display
            display.emplace(dir);
            if (display->name.empty()) continue;
            std::vector<std::string> environment{"DISPLAY=" + display->name, "SDL_VIDEODRIVER=x11",
                                                 "SDL_AUDIODRIVER=dummy"};
            if (*library.libraryPath) environment.push_back(std::string("LD_LIBRARY_PATH=") + library.libraryPath);
            environment.insert(environment.end(), library.settings.begin(), library.settings.end());
            game.emplace(dir, gameCommand(), environment);
            // Start-up, the window's first events and the passes they cause are over well within this.
            sleepMs(1500);
            if (!game->running()) game.reset();
        }
    }
    ~GameInADisplay() {
        game.reset();
        display.reset();
        fs::remove_all(dir);
    }

    // The processor time of each of the state's seconds, the median as the row's counter.
    void timeSeconds(benchmark::State& st) {
        std::vector<long long> seconds;
        for (auto _ : st) {
            const long long before = cpuNanoseconds(game->id());
            sleepMs(1000);
            seconds.push_back(cpuNanoseconds(game->id()) - before);
        }
        std::sort(seconds.begin(), seconds.end());
        st.counters[counter::medianNs] = static_cast<double>(seconds[seconds.size() / 2]);
    }

    // A terminate signal reaches the loop as a window close: one pass, the saved files, the end.
    void end(benchmark::State& st) {
        game->send(SIGTERM);
        if (game->wait(10) != 0) st.SkipWithError("the game did not end normally");
    }
};

}  // namespace

void idleMainMenuInAWindow(benchmark::State& st) {
    GameInADisplay shown(WindowLibrary{"", {}});
    if (!shown.game) {
        st.SkipWithError("the game did not start in a virtual display");
        return;
    }
    shown.timeSeconds(st);
    shown.end(st);
}

void runInAWindow(benchmark::State& st, const WindowLibrary& library) {
    GameInADisplay shown(library);
    if (!shown.game) {
        st.SkipWithError("the game did not start in a virtual display");
        return;
    }
    // "НОВАЯ ИГРА", held long enough for a pass to read it; the run lasts 90 seconds.
    const std::string xdotool = "DISPLAY=" + shown.display->name +
                                " xdotool search --name '^Zomplet$' windowfocus --sync ";
    runCommand(xdotool + "keydown Return");
    sleepMs(300);
    runCommand(xdotool + "keyup Return");
    sleepMs(1000);
    shown.timeSeconds(st);
    st.counters[counter::residentBytes] = residentBytes(shown.game->id());
    shown.end(st);
}
