// The program's options: what each asks for, and what the real binary prints
// and returns for them before any window or saved file is touched.

#include <gtest/gtest.h>

#include <algorithm>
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

// The real binary in a folder with the assets: answering an option starts
// nothing, so no saved file appears.
TEST(CommandLine, TheBinaryAnswersOnTheRightStreamWithTheRightStatus) {
    struct Case {
        const char* args;
        int status;
        bool printsOut;  // otherwise one line on standard error
    };
    const Case table[] = {
        {"--help", 0, true},
        {"--version", 0, true},
        {"--windowed --version", 2, false},
        {"--frobnicate", 2, false},
        {"extra", 2, false},
        // An answer that cannot be written is no success, and says so.
        {"--help >/dev/full", 1, false},
        {"--version >&-", 1, false},
    };
    const std::string dir = makeScratchDataDir();
    for (const Case& c : table) {
        SCOPED_TRACE(c.args);
        const CommandResult result = runCommand("cd " + dir + " && " ZOMPLET_BINARY " " + c.args);
        EXPECT_EQ(result.status, c.status);
        if (c.printsOut) {
            EXPECT_EQ(result.err, "");
            EXPECT_FALSE(result.out.empty());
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

TEST(CommandLine, HelpShowsEveryOptionAndVersionTheReleasedOne) {
    const CommandResult help = runCommand(ZOMPLET_BINARY " --help");
    EXPECT_EQ(help.out.rfind(usageLine() + "\n", 0), 0u) << help.out;
    for (const char* option : {"--help", "--version", "--windowed", "--replay FILE", "--verify FILE"})
        EXPECT_NE(help.out.find(std::string("\n  ") + option + " "), std::string::npos) << option;
    EXPECT_EQ(usageLine(), "usage: zomplet [--help] [--version] [--windowed] [--replay FILE] [--verify FILE]");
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
