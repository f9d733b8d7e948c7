#include "app/CommandLine.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/Notice.h"
#include "core/Presentation.h"

#ifndef ZOMPLET_VERSION
#error "the build passes the game's version as ZOMPLET_VERSION"
#endif

namespace {

struct Option {
    const char* name;
    const char* value;  // the name of the option's value in the usage line, or nullptr for a plain switch
    const char* help;
    void (*apply)(CommandLine& line, const char* value);
};

// Every option the game knows, in the order the usage line and the help show them.
const Option options[] = {
    {"--help", nullptr, "print this help and exit",
     [](CommandLine& line, const char*) { line.action = CommandLine::Action::help; }},
    {"--version", nullptr, "print the version and exit",
     [](CommandLine& line, const char*) { line.action = CommandLine::Action::version; }},
    {"--windowed", nullptr, "start in a window whatever the saved setting says",
     [](CommandLine& line, const char*) { line.windowed = true; }},
    {"--scale", "N", "enlarge the window N times, 1 to 8 (otherwise as many as fit)",
     [](CommandLine& line, const char* number) {
         char* end = nullptr;
         const long scale = std::strtol(number, &end, 10);
         line.scale = *number && !*end && scale >= 1 && scale <= maxWindowScale ? static_cast<int>(scale) : 0;
         if (line.scale) return;
         line.action = CommandLine::Action::usageError;
         line.error = std::string("--scale needs a whole number from 1 to ") + std::to_string(maxWindowScale);
     }},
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

}  // namespace

CommandLine parseCommandLine(int argc, const char* const* argv) {
    CommandLine line;
    for (int i = 1; i < argc; ++i) {
        const Option* option = findOption(argv[i]);
        if (!option) return usageError(std::string("unknown option '") + argv[i] + "'");
        const char* value = nullptr;
        if (option->value) {
            if (i + 1 == argc) return usageError(std::string(option->name) + " needs " + option->value);
            value = argv[++i];
        }
        option->apply(line, value);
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
        "replays/record-1.rep (the best) to record-5.rep.\n";
    return text;
}

std::string versionText() {
    return "zomplet " ZOMPLET_VERSION "\n";
}

std::optional<int> answerWithoutPlaying(const CommandLine& line) {
    switch (line.action) {
        case CommandLine::Action::play:
        case CommandLine::Action::replay:
        case CommandLine::Action::verify: return std::nullopt;
        case CommandLine::Action::usageError: notice(line.error + "; " + usageLine()); return 2;
        case CommandLine::Action::help: std::fputs(helpText().c_str(), stdout); break;
        case CommandLine::Action::version: std::fputs(versionText().c_str(), stdout); break;
    }
    // A full disk or a closed pipe is not a success.
    return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 1;
}
