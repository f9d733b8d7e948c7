#pragma once

// The program's options. Each is one row of the table in CommandLine.cpp,
// which also makes the usage line and the help text.

#include <optional>
#include <string>

struct CommandLine {
    enum class Action { play, help, version, usageError, replay, verify };
    Action action = Action::play;
    bool windowed = false;   // start in a window whatever the saved setting says
    int scale = 0;           // the window's whole-number scale; 0 chooses it for the desktop
    std::string replayFile;  // for replay and verify
    std::string error;       // for usageError: what was wrong
};

// Reads argv[1..argc-1]. The last of --help, --version, --replay and
// --verify wins over playing; anything unknown is a usage error.
CommandLine parseCommandLine(int argc, const char* const* argv);

// "usage: zomplet [--help] ..." without a line break.
std::string usageLine();

// What --help prints, ending with a line break.
std::string helpText();

// What --version prints, ending with a line break.
std::string versionText();

// Writes `text` on standard output, all of it; when it cannot (a full disk, a
// closed pipe, no standard output at all), says so in one line naming `what`
// on standard error and returns false.
bool writeOut(const std::string& text, const char* what);

// The status to exit with once everything is said: 1 instead of a success
// when anything could not be written on standard output or standard error
// (a full device, a closed pipe or stream), where a script would otherwise
// take a lost help, report or message for one delivered.
int statusAfterOutputs(int status);

// Answers --help, --version and a usage error on the standard streams and
// gives the exit status; nothing when the game or a replay is to be played.
std::optional<int> answerWithoutPlaying(const CommandLine& line);
