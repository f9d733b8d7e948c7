/*
 * Runs programs as child processes and watches them from outside through signals, waitpid and
 * /proc. The constructor forks and execs; running() reaps a child that has ended and keeps its
 * status for wait(), and the destructor kills one still going. Other functions lay out a game
 * folder for such a child or run a shell command to its end.
 */
#include "tests/support/ChildProcess.h"

#include <fcntl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <vector>

#include "tests/support/Harness.h"

namespace fs = std::filesystem;

fs::path makeGameFolder(const SavedTexts& saved) {
    const fs::path dir = makeScratchDataDir();
    for (const char* folder : {"img", "audio"}) {
        const fs::path linked = dir / "data" / folder;
        // Removing a symbolic link leaves its target alone. The real folder made in its place
        // holds one link per file, so a test can take away a single file without touching the
        // source tree.
        fs::remove(linked);
        fs::create_directory(linked);
        for (const auto& entry : fs::directory_iterator(fs::path(ZOMPLET_ROOT) / "data" / folder))
            fs::create_symlink(entry.path(), linked / entry.path().filename());
    }
    putSavedFiles(dir, saved);
    return dir;
}

void putSavedFiles(const fs::path& dir, const SavedTexts& saved) {
    for (const auto& [name, text] : saved) std::ofstream(dir / "data" / name, std::ios::binary) << text;
}

bool startedUp(ChildProcess& game, double seconds) {
    // Until a handler is installed, SIGTERM would simply end the child.
    return waitFor([&] { return game.catches(SIGTERM) && game.holdsOpen("/data/NES.ttf"); }, seconds);
}

void sleepMs(int ms) {
    // 1500 ms becomes 1 s and 500000000 ns; nanosleep refuses a nanosecond part of a whole second
    // or more.
    const timespec pause{ms / 1000, (ms % 1000) * 1000000L};
    nanosleep(&pause, nullptr);
}

// The error file is named after the program: "/usr/games/zomplet" gives "zomplet.stderr". Without
// a slash, npos + 1 wraps to 0 and the whole word is used.
ChildProcess::ChildProcess(const std::string& dir, const std::vector<std::string>& command,
                           const std::vector<std::string>& environment)
    : errorFile(dir + "/" + command.front().substr(command.front().rfind('/') + 1) + ".stderr") {
    pid = fork();
    if (pid != 0) return;
    // The child: its own standard error, no standard input, the default
    // signal dispositions whatever the test runner set.
    const int err = open(errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int none = open("/dev/null", O_RDWR);
    // _exit skips the exit handlers and buffered output copied from the parent by fork.
    if (err < 0 || none < 0 || chdir(dir.c_str()) != 0) _exit(127);
    dup2(none, STDIN_FILENO);
    dup2(none, STDOUT_FILENO);
    dup2(err, STDERR_FILENO);
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGTERM, SIG_DFL);
    for (const std::string& entry : environment) putenv(const_cast<char*>(entry.c_str()));
    std::vector<char*> argv;
    for (const std::string& word : command) argv.push_back(const_cast<char*>(word.c_str()));
    argv.push_back(nullptr);
    execvp(argv[0], argv.data());
    _exit(127);
}

ChildProcess::~ChildProcess() {
    if (running()) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
}

bool ChildProcess::catches(int signal) const {
    std::ifstream procStatus("/proc/" + std::to_string(pid) + "/status");
    // SigCgt is a hexadecimal mask with signal n at bit n - 1: SIGTERM, 15, is bit 14, or 4000.
    for (std::string line; std::getline(procStatus, line);)
        if (line.rfind("SigCgt:", 0) == 0) return std::stoull(line.substr(7), nullptr, 16) >> (signal - 1) & 1;
    return false;
}

bool ChildProcess::holdsOpen(const std::string& pathEnd) const {
    std::error_code error;
    for (const auto& fd : fs::directory_iterator("/proc/" + std::to_string(pid) + "/fd", error)) {
        const std::string target = fs::read_symlink(fd.path(), error).string();
        if (target.ends_with(pathEnd)) return true;
    }
    return false;
}

void ChildProcess::send(int signal) const {
    if (pid > 0) kill(pid, signal);  // never -1: that would reach every process
}

bool ChildProcess::running() {
    if (pid <= 0) return false;
    // Zero means still running. Otherwise the child is reaped and its number may be reused, so pid
    // becomes -1 and no later signal can hit a stranger.
    if (waitpid(pid, &status, WNOHANG) == 0) return true;
    pid = -1;
    return false;
}

// Gives the exit code, or -1 when a signal ended the child or time ran out; in the latter case it
// is killed and reaped first.
int ChildProcess::wait(double seconds) {
    if (!waitFor([&] { return !running(); }, seconds)) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        pid = -1;
        return -1;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool ChildProcess::napping() const {
    // The number of the system call the thread is blocked in, or "running".
    std::ifstream call("/proc/" + std::to_string(pid) + "/syscall");
    // The word "running" does not parse as a number, so it matches neither call.
    long number = -1;
    call >> number;
    return number == SYS_nanosleep || number == SYS_clock_nanosleep;
}

long ChildProcess::sleeps() const {
    std::ifstream procStatus("/proc/" + std::to_string(pid) + "/status");
    // Matching at position 0 keeps out the nonvoluntary_ctxt_switches line.
    for (std::string line; std::getline(procStatus, line);)
        if (line.rfind("voluntary_ctxt_switches:", 0) == 0) return std::stol(line.substr(24));
    return -1;
}

std::string ChildProcess::errors() const {
    return fileText(errorFile);
}

CommandResult runCommand(const std::string& command) {
    char errors[] = "/tmp/zomplet-test-stderr-XXXXXX";
    const int fd = mkstemp(errors);
    if (fd < 0) return {};
    close(fd);
    CommandResult result;
    // Errors go to a file and only output through the pipe, so the command cannot block on a
    // second, unread pipe.
    if (FILE* pipe = popen((command + " 2>" + errors).c_str(), "r")) {
        char chunk[256];
        while (fgets(chunk, sizeof chunk, pipe)) result.out += chunk;
        const int status = pclose(pipe);
        if (WIFEXITED(status)) result.status = WEXITSTATUS(status);
    }
    result.err = fileText(errors);
    std::remove(errors);
    return result;
}
