// The real game in a virtual X display, waiting in the main menu: how much
// processor time one idle second costs it, all threads together.

#include "bench/IdleWindow.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "bench/PassTimer.h"
#include "tests/support/Harness.h"

namespace fs = std::filesystem;

namespace {

using namespace std::chrono_literals;

// Starts `argv` in `dir` with `env` added to the environment; -1 when it cannot be started.
pid_t spawn(const char* const argv[], const fs::path& dir, const std::string& env = "", int keepFd = -1) {
    const pid_t pid = fork();
    if (pid != 0) return pid;
    if (!env.empty()) putenv(const_cast<char*>(env.c_str()));
    for (int fd = 3; fd < 64; ++fd)
        if (fd != keepFd) close(fd);
    if (chdir(dir.c_str()) == 0) execvp(argv[0], const_cast<char* const*>(argv));
    _exit(127);
}

// A virtual X display of its own. Other programs on the machine may run
// Xvfb as well, so it tries numbers away from the usual low ones until one is
// free; Xvfb tells through a pipe when it is ready.
struct VirtualDisplay {
    pid_t pid = -1;
    std::string name;

    VirtualDisplay() {
        for (int attempt = 0; attempt < 20 && name.empty(); ++attempt) {
            const std::string number = ":" + std::to_string(300 + (getpid() * 7 + attempt * 31) % 600);
            if (start(number)) name = number;
        }
    }
    ~VirtualDisplay() { stop(); }

    bool start(const std::string& number) {
        int fds[2];
        if (pipe(fds) != 0) return false;
        const std::string fd = std::to_string(fds[1]);
        const char* const argv[] = {"Xvfb", number.c_str(), "-displayfd", fd.c_str(), "-screen", "0", "800x600x24",
                                    "-nolisten", "tcp", nullptr};
        pid = spawn(argv, "/", "", fds[1]);
        close(fds[1]);
        // The number comes in two writes, its digits and a line break; Xvfb
        // gives up if the pipe closes before the second.
        std::string said;
        char c;
        while (said.find('\n') == std::string::npos && read(fds[0], &c, 1) == 1) said += c;
        close(fds[0]);
        if (!said.empty()) return true;  // nothing when it gave up: the number is taken
        stop();
        return false;
    }
    void stop() {
        if (pid <= 0) return;
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
        pid = -1;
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
    const fs::path dir = makeScratchDataDir();
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
    const char* const argv[] = {ZOMPLET_BINARY, nullptr};
    // Now and then SDL cannot open a display on this machine and the game ends
    // at once with its start-up error: try again with a fresh display.
    std::optional<VirtualDisplay> display;
    pid_t game = -1;
    for (int attempt = 0; attempt < 5 && game <= 0; ++attempt) {
        display.reset();
        display.emplace();
        if (display->name.empty()) continue;
        game = spawn(argv, dir, "DISPLAY=" + display->name);
        // Start-up, the window's first events and the passes they cause are over well within this.
        std::this_thread::sleep_for(1500ms);
        if (waitpid(game, nullptr, WNOHANG) != 0) game = -1;
    }
    if (game <= 0) {
        st.SkipWithError("the game did not start in a virtual display");
        fs::remove_all(dir);
        return;
    }
    std::vector<long long> seconds;
    for (auto _ : st) {
        const long long before = cpuNanoseconds(game);
        std::this_thread::sleep_for(1000ms);
        seconds.push_back(cpuNanoseconds(game) - before);
    }
    std::sort(seconds.begin(), seconds.end());
    st.counters[counter::medianNs] = static_cast<double>(seconds[seconds.size() / 2]);

    // A terminate signal reaches the loop as a window close: one pass, the saved files, the end.
    kill(game, SIGTERM);
    int status = 0;
    for (int waited = 0; waitpid(game, &status, WNOHANG) == 0; ++waited) {
        if (waited == 100) kill(game, SIGKILL);  // ten seconds: it hangs
        std::this_thread::sleep_for(100ms);
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) st.SkipWithError("the game did not end normally");
    fs::remove_all(dir);
}
