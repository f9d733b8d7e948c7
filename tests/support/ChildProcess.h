#pragma once

// A program run as a child process, for the tests that need the whole game
// (start-up failures, signals, the real window) or a helper such as Xvfb.

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

class ChildProcess {
public:
    // Starts `command` in `dir` with these extra environment entries
    // ("NAME=value"); its standard error goes to `dir`/<program>.stderr.
    // Open file descriptors are inherited.
    ChildProcess(const std::string& dir, const std::vector<std::string>& command,
                 const std::vector<std::string>& environment);
    ~ChildProcess();  // ends the child if it still runs

    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // Whether the child has put its own handler on the signal.
    bool catches(int signal) const;

    void send(int signal) const;

    // The exit status, or -1 if the child was ended by a signal or did not
    // end within `seconds` (it is then killed).
    int wait(double seconds);

    // Whether the child holds a file open whose path ends so.
    bool holdsOpen(const std::string& pathEnd) const;

    bool running();
    std::string errors() const;

    // Whether the child's main thread is asleep in a timed nap right now. The
    // game naps only in its main loop: between two looks at the event queue
    // while a menu waits for input, and for the rest of the frame after a
    // pass. Start-up never naps.
    bool napping() const;

    // How often the child's main thread has gone to sleep so far, for a nap
    // or any other wait.
    long sleeps() const;
    pid_t id() const { return pid; }

private:
    pid_t pid = -1;
    int status = -1;
    std::string errorFile;
};

// The built game started in `dir`.
inline std::vector<std::string> gameCommand() {
    return {ZOMPLET_BINARY};
}

// Saved files by name, each with its text.
using SavedTexts = std::vector<std::pair<std::string, std::string>>;

// A scratch folder whose data/ holds these saved files and links to each
// built asset one by one, so that a single one can be broken.
std::filesystem::path makeGameFolder(const SavedTexts& saved);

// Writes the saved files into the folder's data/.
void putSavedFiles(const std::filesystem::path& dir, const SavedTexts& saved);

// Whether the game has got through start-up far enough to have read its saved
// files and to end through its own way out on a terminate signal: the signal
// handler is in place and the font open.
bool startedUp(ChildProcess& game, double seconds);

void sleepMs(int ms);

// Polls `ready` every 20 ms for up to `seconds`; false if it never held.
template <class Ready>
bool waitFor(Ready ready, double seconds) {
    for (int waited = 0; waited < seconds * 1000; waited += 20) {
        if (ready()) return true;
        sleepMs(20);
    }
    return ready();
}

// What a shell command printed on standard output and standard error, and how it ended.
struct CommandResult {
    int status = -1;  // the exit status, -1 when it did not exit
    std::string out, err;
};

// Runs a shell command to its end, with standard error kept apart.
CommandResult runCommand(const std::string& command);
