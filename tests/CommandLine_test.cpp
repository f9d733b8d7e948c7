// The program's options: what each asks for, and what the real binary prints
// and returns for them before any window or saved file is touched.

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/Harness.h"
#include "tests/support/InstalledFiles.h"
#include "tests/support/ScreenCheck.h"

namespace fs = std::filesystem;

namespace {

CommandLine parse(std::vector<const char*> args) {
    args.insert(args.begin(), "zomplet");
    return parseCommandLine(static_cast<int>(args.size()), args.data());
}

using Action = CommandLine::Action;

// A pipe whose reading end is closed, as after `zomplet --help | true` once
// true has ended; the programs run meanwhile get SIGPIPE's default action,
// whatever the test runner set, as from a shell.
class ClosedPipe {
public:
    ClosedPipe() : before(std::signal(SIGPIPE, SIG_DFL)) {
        if (pipe(ends) == 0) close(ends[0]);
    }
    ~ClosedPipe() {
        close(ends[1]);
        std::signal(SIGPIPE, before);
    }
    // A shell redirection of the stream (1 or 2) into the pipe.
    std::string into(int stream) const { return " " + std::to_string(stream) + ">&" + std::to_string(ends[1]); }

private:
    int ends[2] = {-1, -1};
    void (*before)(int);
};

}  // namespace

TEST(CommandLine, EachOptionAsksForItsAction) {
    struct Case {
        std::vector<const char*> args;
        Action action;
        bool windowed;
    };
    const Case table[] = {
        {{}, Action::play, false},
        {{"--windowed"}, Action::play, true},
        {{"--help"}, Action::help, false},
        {{"--version"}, Action::version, false},
        {{"--windowed", "--help"}, Action::usageError, false},  // a setting of play, and no play
        {{"--bogus"}, Action::usageError, false},
        {{"-h"}, Action::usageError, false},
        {{"records.txt"}, Action::usageError, false},
        {{"--help", "--bogus"}, Action::usageError, false},
        {{"--windowed="}, Action::usageError, false},
        {{"--replay", "record-1.rep"}, Action::replay, false},
        {{"--verify", "last.rep"}, Action::verify, false},
        {{"--verify", "--help"}, Action::verify, false},  // a file may have any name
        {{"--verify"}, Action::usageError, false},
        // Given twice, or two that ask for different things: not the last one quietly.
        {{"--verify", "none.rep", "--verify", "last.rep"}, Action::usageError, false},
        {{"--windowed", "--windowed"}, Action::usageError, false},
        {{"--help", "--verify", "last.rep"}, Action::usageError, false},
        {{"--replay", "last.rep", "--verify", "last.rep"}, Action::usageError, false},
        {{"--help", "--version"}, Action::usageError, false},
        {{"--verify", "last.rep", "--windowed"}, Action::usageError, false},
    };
    for (const Case& c : table) {
        const CommandLine line = parse(c.args);
        SCOPED_TRACE(c.args.empty() ? "no arguments" : c.args.back());
        EXPECT_EQ(line.action, c.action);
        if (c.action != Action::usageError) {
            EXPECT_EQ(line.windowed, c.windowed);
        }
        if (c.action == Action::replay || c.action == Action::verify) {
            EXPECT_EQ(line.replayFile, c.args.back());
        }
    }
    EXPECT_NE(parse({"--bogus"}).error.find("--bogus"), std::string::npos) << "the error names the option";
    EXPECT_EQ(parse({"--help", "--verify", "x"}).error, "--help and --verify cannot be given together");
    EXPECT_EQ(parse({"--windowed", "--windowed"}).error, "--windowed given twice");
}

// --scale takes the window's whole-number scale, and nothing else.
TEST(CommandLine, ScaleIsAWholeNumberFromOneToEight) {
    struct Case {
        std::vector<const char*> args;
        int scale;  // 0: a usage error
    };
    const Case table[] = {
        {{}, 0},
        {{"--scale", "1"}, 1},
        {{"--scale", "8"}, 8},
        {{"--windowed", "--scale", "3"}, 3},
        {{"--scale", "0"}, 0},
        {{"--scale", "9"}, 0},
        {{"--scale", "-2"}, 0},
        {{"--scale", "2x"}, 0},
        {{"--scale", ""}, 0},
        {{"--scale"}, 0},
    };
    for (const Case& c : table) {
        SCOPED_TRACE(c.args.empty() ? "no arguments" : c.args.back());
        const CommandLine line = parse(c.args);
        EXPECT_EQ(line.action, c.scale || c.args.empty() ? Action::play : Action::usageError);
        EXPECT_EQ(line.scale, c.scale);
    }
    EXPECT_NE(parse({"--scale", "9"}).error.find("--scale"), std::string::npos) << "the error names the option";
}

// The real binary in a folder with the assets: answering an option starts
// nothing, so no saved file appears.
TEST(CommandLine, TheBinaryAnswersOnTheRightStreamWithTheRightStatus) {
    struct Case {
        std::string args;
        int status;
        enum { out, oneLineOnError, nothing } says;
    };
    const ClosedPipe closed;
    const std::string session = ZOMPLET_ROOT "/tests/replays/secret-location.rep";
    const Case table[] = {
        {"--help", 0, Case::out},
        {"--version", 0, Case::out},
        {"--windowed --version", 2, Case::oneLineOnError},
        {"--frobnicate", 2, Case::oneLineOnError},
        {"extra", 2, Case::oneLineOnError},
        // An answer that cannot be written is no success, and says so: a
        // full device, a closed stream, a closed pipe, never a signal's end.
        {"--help >/dev/full", 1, Case::oneLineOnError},
        {"--version >&-", 1, Case::oneLineOnError},
        {"--help" + closed.into(1), 1, Case::oneLineOnError},
        {"--version" + closed.into(1), 1, Case::oneLineOnError},
        {"--verify " + session + closed.into(1), 1, Case::oneLineOnError},
        // Standard error lost too: nothing can be said, and the status says it.
        {"--verify " + session + " 2>/dev/full", 1, Case::out},
        {"--verify " + session + closed.into(2), 1, Case::out},
        {"--help >/dev/full" + closed.into(2), 1, Case::nothing},
    };
    const std::string dir = makeScratchDataDir();
    for (const Case& c : table) {
        SCOPED_TRACE(c.args);
        // In braces, so that the case's own redirections come last.
        const CommandResult result = runCommand("cd " + dir + " && { " ZOMPLET_BINARY " " + c.args + "; }");
        EXPECT_EQ(result.status, c.status);
        if (c.says != Case::oneLineOnError) {
            EXPECT_EQ(result.err, "");
            EXPECT_EQ(result.out.empty(), c.says == Case::nothing);
        } else {
            EXPECT_EQ(result.out, "");
            EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
            const std::string says = c.status == 2 ? usageLine() : "zomplet: cannot write the ";
            EXPECT_NE(result.err.find(says), std::string::npos) << result.err;
        }
    }
    EXPECT_FALSE(fs::exists(dir + "/data/settings.txt"));
    fs::remove_all(dir);
}

// A game whose standard error is a closed pipe when it has something to say
// (here that it has no sound device) plays on, saves at the end, and ends
// with status 1 for the message it could not deliver.
TEST(CommandLine, AGameThatCannotSayWhatHappenedStillSavesAndEndsWithStatusOne) {
    const ClosedPipe closed;
    const fs::path dir = makeGameFolder({});
    ChildProcess game(dir, {"sh", "-c", "exec \"$0\"" + closed.into(2), ZOMPLET_BINARY},
                      {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=nosuchdriver"});
    if (startedUp(game, 30)) game.send(SIGTERM);
    EXPECT_EQ(game.wait(30), 1) << "-1: ended by a signal";
    EXPECT_TRUE(fs::exists(dir / "data/settings.txt"));
    fs::remove_all(dir);
}

TEST(CommandLine, HelpShowsEveryOptionAndVersionTheReleasedOne) {
    const CommandResult help = runCommand(ZOMPLET_BINARY " --help");
    EXPECT_EQ(help.out.rfind(usageLine() + "\n", 0), 0u) << help.out;
    for (const char* option : {"--help", "--version", "--windowed", "--scale N", "--replay FILE", "--verify FILE"})
        EXPECT_NE(help.out.find(std::string("\n  ") + option + " "), std::string::npos) << option;
    EXPECT_EQ(usageLine(),
              "usage: zomplet [--help] [--version] [--windowed] [--scale N] [--replay FILE] [--verify FILE]");
    EXPECT_EQ(runCommand(ZOMPLET_BINARY " --version").out, "zomplet " + changelogVersion() + "\n");
}

// --windowed is the way out of a full-screen mode that misbehaves: a window
// whatever the saved setting says, and the settings screen and the saved
// file agree with it, as if full screen had been switched off there.
TEST(CommandLine, WindowedStartsInAWindowWhateverTheSavedSettingSays) {
    for (const bool windowed : {false, true}) {
        SCOPED_TRACE(windowed ? "--windowed" : "no option");
        const std::string dir = makeScratchDataDir();
        std::ofstream(dir + "/data/settings.txt") << "25 10 1";
        StartOptions options;
        options.depth = 32;
        options.windowed = windowed;
        std::unique_ptr<GameState> s = startHeadlessWith(options, dir);
        EXPECT_EQ((s->screen->flags & SDL_FULLSCREEN) != 0, !windowed);
        Keys keys;
        tap(*s, keys, SDLK_DOWN);
        tap(*s, keys, SDLK_DOWN);
        tap(*s, keys, SDLK_RETURN);  // "НАСТРОЙКА"
        EXPECT_TRUE(showsText(*s, windowed ? "ВЫКЛ" : "ВКЛ", 500, 472));
        writeSavedFiles(*s, dir + "/data");
        EXPECT_EQ(fileText(dir + "/data/settings.txt"), windowed ? "25 10 0" : "25 10 1");
        s.reset();
        stopHeadless();
        fs::remove_all(dir);
    }
}
