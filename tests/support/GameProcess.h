#pragma once

// The real game binary as a child process, for the tests that need the whole
// program: start-up failures, signals, the real window.

#include <sys/types.h>

#include <string>
#include <vector>

class GameProcess {
public:
    // Starts the built game in `dir` with these extra environment entries
    // ("NAME=value"); what it writes on standard error is kept.
    GameProcess(const std::string& dir, const std::vector<std::string>& environment);
    ~GameProcess();  // ends the game if it still runs

    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    // Whether the game has put its own handler on the signal.
    bool catches(int signal) const;

    // Polls `ready` every 20 ms for up to `seconds`; false if it never held.
    template <class Ready>
    static bool waitFor(Ready ready, double seconds);

    void send(int signal) const;

    // The exit status, or -1 if the game was ended by a signal or did not end
    // within `seconds` (it is then killed).
    int wait(double seconds);

    bool running();
    std::string errors() const;

private:
    pid_t pid = -1;
    int status = -1;
    std::string errorFile;
};

void sleepMs(int ms);

template <class Ready>
bool GameProcess::waitFor(Ready ready, double seconds) {
    for (int waited = 0; waited < seconds * 1000; waited += 20) {
        if (ready()) return true;
        sleepMs(20);
    }
    return ready();
}
