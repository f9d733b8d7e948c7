#include "app/CommandLine.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "core/Notice.h"
#include "core/Presentation.h"

#ifndef ZOMPLET_VERSION
#error "the build passes the game's version as ZOMPLET_VERSION"
#endif

namespace {

// What an option is: one of the things the program can do instead of
// playing, a setting of the game played, or a setting of its window, which
// watching a replay takes too.
enum class Kind { action, playing, window };

struct Option {
    const char* name;
    const char* value;  // the name of the option's value in the usage line, or nullptr for a plain switch
    const char* help;
    void (*apply)(CommandLine& line, const char* value);
    Kind kind = Kind::action;
};

// Every option the game knows, in the order the usage line and the help show them.
const Option options[] = {
    {"--help", nullptr, "print this help and exit",
     [](CommandLine& line, const char*) { line.action = CommandLine::Action::help; }},
    {"--version", nullptr, "print the version and exit",
     [](CommandLine& line, const char*) { line.action = CommandLine::Action::version; }},
    {"--windowed", nullptr, "start in a window whatever the saved setting says",
     [](CommandLine& line, const char*) { line.windowed = true; }, Kind::playing},
    {"--scale", "N", "enlarge the window N times, 1 to 8 (otherwise as many as fit)",
     [](CommandLine& line, const char* number) {
         char* end = nullptr;
         const long scale = std::strtol(number, &end, 10);
         line.scale = *number && !*end && scale >= 1 && scale <= maxWindowScale ? static_cast<int>(scale) : 0;
         if (line.scale) return;
         line.action = CommandLine::Action::usageError;
         line.error = std::string("--scale needs a whole number from 1 to ") + std::to_string(maxWindowScale);
     },
     Kind::window},
    {"--replay", "FILE", "watch the run a replay keeps, in the window; Escape ends it",
     [](CommandLine& line, const char* file) {
         line.action = CommandLine::Action::replay;
         line.replayFile = file;
     }},
    {"--verify", "FILE", "replay a whole session headless and check what its runs scored",
     [](CommandLine& line, const char* file) {
         line.action = CommandLine::Action::verify;
         line.replayFile = file;
     }},
};

const Option* findOption(const char* name) {
    for (const Option& option : options)
        if (std::strcmp(option.name, name) == 0) return &option;
    return nullptr;
}

CommandLine usageError(std::string what) {
    CommandLine line;
    line.action = CommandLine::Action::usageError;
    line.error = std::move(what);
    return line;
}

// Whether two options may be given together: one action (--help, --version,
// --replay, --verify) at most, settings of play only when playing, and of the
// window only when there is one to show.
bool together(const Option& a, const Option& b) {
    const auto fits = [](const Option& setting, const Option& action) {
        return setting.kind == Kind::window && std::strcmp(action.name, "--replay") == 0;
    };
    if (a.kind != Kind::action && b.kind != Kind::action) return true;
    if (a.kind == Kind::action && b.kind == Kind::action) return false;
    return a.kind == Kind::action ? fits(b, a) : fits(a, b);
}

}  // namespace

// Each option once, and no two that ask for different things, rather than
// quietly taking the last or ignoring one.
CommandLine parseCommandLine(int argc, const char* const* argv) {
    CommandLine line;
    std::vector<const Option*> given;
    for (int i = 1; i < argc; ++i) {
        const Option* option = findOption(argv[i]);
        if (!option) return usageError(std::string("unknown option '") + argv[i] + "'");
        if (std::find(given.begin(), given.end(), option) != given.end())
            return usageError(std::string(option->name) + " given twice");
        for (const Option* earlier : given)
            if (!together(*earlier, *option))
                return usageError(std::string(earlier->name) + " and " + option->name + " cannot be given together");
        given.push_back(option);
        const char* value = nullptr;
        if (option->value) {
            if (i + 1 == argc) return usageError(std::string(option->name) + " needs " + option->value);
            value = argv[++i];
        }
        option->apply(line, value);
        if (line.action == CommandLine::Action::usageError) return line;
    }
    return line;
}

std::string usageLine() {
    std::string usage = "usage: zomplet";
    for (const Option& option : options) {
        usage += std::string(" [") + option.name;
        if (option.value) usage += std::string(" ") + option.value;
        usage += "]";
    }
    return usage;
}

std::string helpText() {
    std::string text = usageLine() +
                       "\n\nZomplet, a small arcade game: collect bonus items against a 90-second clock.\n\n";
    for (const Option& option : options) {
        std::string left = option.name;
        if (option.value) left += std::string(" ") + option.value;
        left.resize(std::max<std::size_t>(left.size() + 2, 16), ' ');
        text += "  " + left + option.help + "\n";
    }
    text +=
        "\nThe records, settings and key bindings are kept in data/ when the game is\n"
        "started from its project folder, otherwise in $XDG_DATA_HOME/zomplet\n"
        "(~/.local/share/zomplet when XDG_DATA_HOME is not set). Every session is\n"
        "recorded there as replays/last.rep, and the session of each record as\n"
        "replays/record-1.rep (the best) to record-5.rep, which names its row inside.\n"
        "Each option may be given once.\n"
        "\nKeys: the arrows or W A S D move and jump, Escape pauses, Return chooses.\n"
        "A gamepad's d-pad or stick moves, its south button jumps or chooses, Start\n"
        "pauses or chooses.\n";
    return text;
}

std::string versionText() {
    return "zomplet " ZOMPLET_VERSION "\n";
}

bool writeOut(const std::string& text, const char* what) {
    // A full disk, a closed pipe or a closed standard output is not a success.
    errno = 0;
    if (std::fputs(text.c_str(), stdout) >= 0 && std::fflush(stdout) == 0 && !std::ferror(stdout)) return true;
    notice(std::string("cannot write ") + what + ": " + (errno ? std::strerror(errno) : "write error"));
    return false;
}

int statusAfterOutputs(int status) {
    const bool lost = std::fflush(stdout) != 0 || std::ferror(stdout) || std::ferror(stderr);
    return lost && status == 0 ? 1 : status;
}

std::optional<int> answerWithoutPlaying(const CommandLine& line) {
    switch (line.action) {
        case CommandLine::Action::play:
        case CommandLine::Action::replay:
        case CommandLine::Action::verify: return std::nullopt;
        case CommandLine::Action::usageError: notice(line.error + "; " + usageLine()); return 2;
        case CommandLine::Action::help: return writeOut(helpText(), "the help") ? 0 : 1;
        case CommandLine::Action::version: return writeOut(versionText(), "the version") ? 0 : 1;
    }
    return 1;
}
