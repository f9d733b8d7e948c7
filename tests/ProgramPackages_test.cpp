// Every program that a make target runs (its recipes, and the scripts they
// start), that a test's command runs, or that a test's source runs, comes
// from the Debian packages the target installs: from one of them, from one
// of their Depends, or from a package that Provides one of them. So a clean
// machine where `make <target>` set itself up has each program it calls.
// The programs are found by reading the files, never from a list kept here.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/ChildProcess.h"
#include "tests/support/Harness.h"

namespace fs = std::filesystem;

namespace {

using Names = std::set<std::string>;

// The script every target's set-up runs with the packages it needs.
const std::string installer = "tools/install-packages";

// --- The commands a shell text runs ---

bool allDigits(const std::string& word) {
    return std::all_of(word.begin(), word.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Shell text split into simple commands, each a list of words. Single quotes
// make one word, double quotes only join; `$(...)` and backquotes are
// commands of their own, which leave a "@" in the word around them;
// redirections and their targets are dropped.
class ShellSplitter {
public:
    std::vector<std::vector<std::string>> split(const std::string& text) {
        for (std::size_t i = 0; i < text.size(); ++i) {
            const char c = text[i];
            if (c == '\\' && i + 1 < text.size()) {
                if (text[++i] != '\n') word += text[i];
            } else if (c == '\'' && !inDouble) {
                const std::size_t end = text.find('\'', i + 1);
                word += text.substr(i + 1, end - i - 1);
                i = end == std::string::npos ? text.size() : end;
                quoted = true;
            } else if (c == '"') {
                inDouble = !inDouble;
                quoted = true;
            } else if (c == '$' && i + 1 < text.size() && text[i + 1] == '{') {
                const std::size_t end = text.find('}', i);
                word += text.substr(i, end - i + 1);
                i = end == std::string::npos ? text.size() : end;
            } else if ((c == '$' && i + 1 < text.size() && text[i + 1] == '(') || c == '`') {
                if (c == '`' && !outer.empty() && outer.back().backquote) {
                    closeNested();
                } else {
                    outer.push_back({std::move(command), std::move(word), inDouble, quoted, c == '`'});
                    command.clear(), word.clear(), inDouble = quoted = false;
                    i += c == '$';
                }
            } else if (c == ')' && !inDouble && !outer.empty() && !outer.back().backquote) {
                closeNested();
            } else if (inDouble) {
                word += c;
            } else if (c == ' ' || c == '\t') {
                endWord();
            } else if (c == ';' || c == '&' || c == '|' || c == '\n' || c == '(' || c == ')') {
                endCommand();
            } else if (c == '<' || c == '>') {
                // A file descriptor's number before the operator is part of it.
                if (!quoted && !word.empty() && allDigits(word)) word.clear();
                endWord();
                while (i + 1 < text.size() && (text[i + 1] == '>' || text[i + 1] == '&' || text[i + 1] == '<')) ++i;
                redirectTarget = true;
            } else {
                word += c;
            }
        }
        while (!outer.empty()) closeNested();
        endCommand();
        return std::move(commands);
    }

private:
    struct Outer {
        std::vector<std::string> command;
        std::string word;
        bool inDouble, quoted, backquote;
    };

    void endWord() {
        if (!word.empty() || quoted) {
            if (!redirectTarget) command.push_back(word);
            redirectTarget = false;
        }
        word.clear();
        quoted = false;
    }
    void endCommand() {
        endWord();
        if (!command.empty()) commands.push_back(std::move(command));
        command.clear();
    }
    void closeNested() {
        endCommand();
        Outer o = std::move(outer.back());
        outer.pop_back();
        command = std::move(o.command), word = std::move(o.word) + "@";
        inDouble = o.inDouble, quoted = o.quoted;
    }

    std::vector<std::vector<std::string>> commands;
    std::vector<std::string> command;
    std::string word;
    bool inDouble = false, quoted = false, redirectTarget = false;
    std::vector<Outer> outer;
};

std::string baseName(const std::string& path) {
    return path.substr(path.rfind('/') + 1);
}

bool isAssignment(const std::string& word) {
    static const std::regex assignment("[A-Za-z_][A-Za-z0-9_]*=.*");
    return std::regex_match(word, assignment);
}

// The words of a shell text that stand where a program is named: the first
// of each simple command after its assignments and the shell's keywords, the
// program that a runner such as xargs or env is given, and the commands of
// `sh -c` text.
std::vector<std::string> commandWords(const std::string& text) {
    static const Names keywords = {"if",    "then", "else", "elif", "fi",   "do", "done", "while",
                                   "until", "!",    "{",    "}",    "time", "in", "esac"};
    static const Names runners = {"xargs", "env", "nice", "nohup", "exec", "command", "sudo", "setpriv", "timeout"};
    static const Names shells = {"sh", "bash", "dash"};
    std::vector<std::string> found;
    for (const std::vector<std::string>& words : ShellSplitter().split(text)) {
        std::size_t i = 0;
        while (i < words.size() && (isAssignment(words[i]) || keywords.count(words[i]))) ++i;
        if (i == words.size() || words[i] == "for" || words[i] == "case") continue;
        for (;;) {
            const std::string& program = words[i];
            if (program.empty() || program[0] == '-') break;
            found.push_back(program);
            if (shells.count(baseName(program))) {
                const auto c = std::find(words.begin() + i, words.end(), "-c");
                if (c != words.end() && c + 1 != words.end())
                    for (const std::string& inner : commandWords(*(c + 1))) found.push_back(inner);
            }
            if (!runners.count(baseName(program))) break;
            // The runner's own options, settings and numbers come before the program it runs.
            do ++i;
            while (i < words.size() && (words[i][0] == '-' || isAssignment(words[i]) || allDigits(words[i])));
            if (i == words.size()) break;
        }
    }
    return found;
}

// --- The texts that sources hand to a shell or run ---

// The text of each string literal of a C++ or JavaScript source, but for
// those written into a stream or compared: a message's or a check's words
// are no commands. Comments are skipped; in C++ '...' is a character.
std::vector<std::string> stringLiterals(const std::string& source, bool javascript) {
    std::vector<std::string> literals;
    std::string lastCode;  // the code's last two characters that are not blank
    const auto nextCode = [&](std::size_t from) {
        while (from < source.size() && std::isspace(static_cast<unsigned char>(source[from]))) ++from;
        return from < source.size() ? source.substr(from, 2) : std::string();
    };
    const auto identifier = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; };
    const auto message = [](const std::string& two) { return two == "<<" || two == "==" || two == "!="; };
    const auto keep = [&](std::string text, std::size_t after) {
        if (!message(lastCode) && !message(nextCode(after))) literals.push_back(std::move(text));
        lastCode = "\"";
    };
    std::size_t i = 0;
    while (i < source.size()) {
        const char c = source[i];
        if (source.compare(i, 2, "//") == 0) {
            i = std::min(source.find('\n', i), source.size());
        } else if (source.compare(i, 2, "/*") == 0) {
            i = std::min(source.find("*/", i + 2), source.size() - 2) + 2;
        } else if (c == '\\') {
            i += 2;  // a regular expression's escaped slash is no comment
        } else if (!javascript && source.compare(i, 2, "R\"") == 0 && (i == 0 || !identifier(source[i - 1]))) {
            const std::size_t open = source.find('(', i);
            const std::string close = ")" + source.substr(i + 2, open - i - 2) + "\"";
            const std::size_t end = std::min(source.find(close, open), source.size());
            keep(source.substr(open + 1, end - open - 1), end + close.size());
            i = end + close.size();
        } else if (c == '"' || c == '\'' || (c == '`' && javascript)) {
            std::string text;
            std::size_t j = i + 1;
            for (; j < source.size() && source[j] != c; ++j) {
                if (source[j] == '\\' && j + 1 < source.size()) {
                    ++j;
                    text += source[j] == 'n' ? '\n' : source[j] == 't' ? '\t' : source[j];
                } else if (c == '`' && source.compare(j, 2, "${") == 0) {
                    j = std::min(source.find('}', j), source.size() - 1);
                    text += '@';
                } else {
                    text += source[j];
                }
            }
            if (c != '\'' || javascript) keep(text, j + 1);
            i = j + 1;
        } else {
            if (!std::isspace(static_cast<unsigned char>(c))) lastCode = lastCode.substr(lastCode.size() > 1) + c;
            ++i;
        }
    }
    return literals;
}

// --- Which package a program comes from ---

// What dpkg's database says of the installed packages.
struct PackageFacts {
    Names essential;
    std::map<std::string, Names> depends;   // Depends and Pre-Depends, every alternative
    std::map<std::string, Names> provides;  // the names each package Provides
};

// The package names of a relation field: "a (>= 1), b:any | c" gives a, b and c.
Names relationNames(const std::string& field) {
    Names names;
    static const std::regex name("(^|[,|])\\s*([a-z0-9][a-z0-9+.-]+)");
    for (auto m = std::sregex_iterator(field.begin(), field.end(), name); m != std::sregex_iterator(); ++m)
        names.insert((*m)[2]);
    return names;
}

// dpkg-query's lines: status, package, Essential, Provides, Pre-Depends and
// Depends, tab-separated; only installed packages count.
PackageFacts readPackageFacts(const std::string& query) {
    PackageFacts facts;
    std::istringstream lines(query);
    for (std::string line; std::getline(lines, line);) {
        std::vector<std::string> fields;
        std::istringstream cells(line);
        for (std::string cell; std::getline(cells, cell, '\t');) fields.push_back(cell);
        fields.resize(6);  // empty fields at the end are not split off
        if (fields[0].rfind("ii", 0) != 0) continue;
        const std::string& package = fields[1];
        if (fields[2] == "yes") facts.essential.insert(package);
        facts.provides[package] = relationNames(fields[3]);
        facts.depends[package] = relationNames(fields[4] + "," + fields[5]);
    }
    return facts;
}

// The packages a target installs, and those that Provide one of them and
// so stand in for it.
Names standingFor(const Names& installs, const PackageFacts& facts) {
    Names standing = installs;
    for (const auto& [provider, names] : facts.provides)
        for (const std::string& package : installs)
            if (names.count(package)) standing.insert(provider);
    return standing;
}

// The package a program named `name` belongs to, given the package `owner`
// that holds its file: the owner, unless the owner Provides a package of the
// program's own name and so carries it for that one (another packager's
// nodejs carries npm).
std::string programPackage(const std::string& name, const std::string& owner, const PackageFacts& facts) {
    const auto provided = facts.provides.find(owner);
    return provided != facts.provides.end() && provided->second.count(name) ? name : owner;
}

// Whether a target that installs `installs` brings the program `name`,
// whose file `owner` holds: the owner is installed (or stands in for what
// is), or the program's package is a Depends of those or Essential, as on
// every Debian system.
bool brings(const Names& installs, const PackageFacts& facts, const std::string& name, const std::string& owner) {
    const Names standing = standingFor(installs, facts);
    if (standing.count(owner)) return true;
    const std::string package = programPackage(name, owner, facts);
    if (facts.essential.count(package)) return true;
    for (const std::string& p : standing)
        if (facts.depends.count(p) && facts.depends.at(p).count(package)) return true;
    return false;
}

// --- The suite's own files ---

struct ProgramCall {
    std::string target;  // the make target that runs it
    std::string word;    // as the file names it
    std::string where;   // the file, or the target's recipes
};

bool insideProject(const fs::path& path) {
    for (const char* folder : {ZOMPLET_ROOT, ZOMPLET_BUILD_DIR}) {
        const fs::path relative = fs::weakly_canonical(path).lexically_relative(fs::weakly_canonical(folder));
        if (!relative.empty() && *relative.begin() != "..") return true;
    }
    return false;
}

std::string projectPath(const std::string& word) {
    return word[0] == '/' ? word : std::string(ZOMPLET_ROOT "/") + word;
}

// A script of the project's own, the programs it runs are the target's: its
// interpreter, and its commands (a makefile's are its recipes' lines).
void addScriptRuns(const std::string& path, const ProgramCall& from, std::vector<ProgramCall>& runs) {
    std::ifstream lines(path);
    std::string line;
    if (!std::getline(lines, line) || line.rfind("#!", 0) != 0) return;  // a program the project builds
    const bool makefile = line.find("make") != std::string::npos;
    std::string text = line.substr(2) + "\n";
    while (std::getline(lines, line)) {
        const std::size_t first = line.find_first_not_of(" \t");
        if (first == std::string::npos || line[first] == '#' || (makefile && line[0] != '\t')) continue;
        text += line + "\n";
    }
    for (const std::string& word : commandWords(text)) runs.push_back({from.target, word, path});
}

void addRuns(const std::string& target, const std::string& text, const std::string& where,
             std::vector<ProgramCall>& runs) {
    for (const std::string& word : commandWords(text)) {
        const ProgramCall run{target, word, where};
        if (word.find('/') != std::string::npos && insideProject(projectPath(word))) {
            if (word != installer && fs::is_regular_file(projectPath(word)))
                addScriptRuns(projectPath(word), run, runs);
        } else {
            runs.push_back(run);
        }
    }
}

std::vector<std::string> makefileTargets() {
    const std::string makefile = fileText(ZOMPLET_ROOT "/Makefile");
    std::smatch phony;
    std::regex_search(makefile, phony, std::regex("\\n\\.PHONY:([^\\n]*)"));
    std::istringstream words(phony[1].str());
    return {std::istream_iterator<std::string>(words), std::istream_iterator<std::string>()};
}

// Targets that only a recipe makes, through $(MAKE): parts of their caller.
Names subMakeTargets() {
    const std::string makefile = fileText(ZOMPLET_ROOT "/Makefile");
    Names targets;
    static const std::regex subMake("\\$\\(MAKE\\)[^\\n]* ([A-Za-z0-9_.-]+)\\n");
    for (auto m = std::sregex_iterator(makefile.begin(), makefile.end(), subMake); m != std::sregex_iterator(); ++m)
        targets.insert((*m)[1]);
    return targets;
}

// What `make <target>` would run, every recipe of it and of what it needs,
// as make itself expands them.
std::string recipesOf(const std::string& target) {
    const CommandResult made = runCommand("cd " ZOMPLET_ROOT
                                          " && env -u MAKEFLAGS -u MFLAGS -u MAKELEVEL make -n -B "
                                          "--no-print-directory " +
                                          target);
    EXPECT_EQ(made.status, 0) << target << ": " << made.err;
    return made.out;
}

// The packages the target's set-up installs: the installer's words.
Names installedBy(const std::string& recipes) {
    for (const std::vector<std::string>& words : ShellSplitter().split(recipes))
        if (words.front() == installer) return Names(words.begin() + 1, words.end());
    return {};
}

// The first word of each test's command, as ctest runs it.
std::vector<std::string> testCommands() {
    const std::string listed = runCommand("cd " ZOMPLET_BUILD_DIR " && ctest --show-only=json-v1").out;
    std::vector<std::string> programs;
    for (std::size_t at = listed.find("\"command\""); at != std::string::npos;
         at = listed.find("\"command\"", at + 1)) {
        const std::size_t open = listed.find('"', listed.find('[', at));
        programs.push_back(listed.substr(open + 1, listed.find('"', open + 1) - open - 1));
    }
    return programs;
}

// The sources under a folder of the project, but for the modules npm installed there.
std::vector<fs::path> sourcesUnder(const std::string& folder, const Names& extensions) {
    std::vector<fs::path> sources;
    for (auto it = fs::recursive_directory_iterator(std::string(ZOMPLET_ROOT "/") + folder);
         it != fs::recursive_directory_iterator(); ++it) {
        if (it->path().filename() == "node_modules") it.disable_recursion_pending();
        if (extensions.count(it->path().extension().string())) sources.push_back(it->path());
    }
    return sources;
}

// The program file the shell would run for each word that names one (not a
// builtin, a keyword, nor a word that names nothing here).
std::map<std::string, std::string> programPaths(const Names& words) {
    std::string command = "for w in";
    // A name of one letter is a key's or a variable's here, never a program's (w is one).
    static const std::regex name("[A-Za-z0-9_./+-]{2,}");
    for (const std::string& word : words)
        if (std::regex_match(word, name)) command += " '" + word + "'";
    command += "; do printf '%s\\t%s\\n' \"$w\" \"$(command -v \"$w\")\"; done";
    std::map<std::string, std::string> paths;
    std::istringstream lines(runCommand(command).out);
    for (std::string line; std::getline(lines, line);) {
        const std::size_t tab = line.find('\t');
        const std::string path = line.substr(tab + 1);
        if (path.rfind("/", 0) == 0 && fs::is_regular_file(path) &&
            (fs::status(path).permissions() & fs::perms::others_exec) != fs::perms::none)
            paths[line.substr(0, tab)] = path;
    }
    return paths;
}

// The names dpkg may know a file by: on a merged /usr, /usr/bin/tar is the
// /bin/tar that the tar package lists.
std::vector<std::string> dpkgNames(const std::string& path) {
    std::vector<std::string> names = {path};
    for (const char* folder : {"/usr/bin/", "/usr/sbin/", "/usr/lib"})
        if (path.rfind(folder, 0) == 0) names.push_back(path.substr(4));
    return names;
}

// The package owning each file, from one `dpkg -S`.
std::map<std::string, std::string> fileOwners(const Names& files) {
    std::string command = "dpkg -S";
    for (const std::string& file : files)
        for (const std::string& name : dpkgNames(file)) command += " '" + name + "'";
    std::map<std::string, std::string> owners;
    std::istringstream lines(runCommand(command).out);
    for (std::string line; std::getline(lines, line);) {
        const std::size_t at = line.find(": /");
        if (line.rfind("diversion", 0) == 0 || at == std::string::npos) continue;
        const std::string owner = line.substr(0, line.find_first_of(",:"));
        for (const std::string& file : files)
            for (const std::string& name : dpkgNames(file))
                if (name == line.substr(at + 2)) owners[file] = owner;
    }
    return owners;
}

std::string ownPackage() {
    std::smatch package;
    const std::string control = fileText(ZOMPLET_ROOT "/debian/control");
    std::regex_search(control, package, std::regex("\\nPackage: (\\S+)"));
    return package[1];
}

std::string joined(const Names& names) {
    std::string text;
    for (const std::string& name : names) text += (text.empty() ? "" : " ") + name;
    return text;
}

}  // namespace

TEST(ProgramPackages, ShellTextNamesItsProgramsWhereTheyStand) {
    struct Case {
        const char* text;
        std::vector<std::string> programs;
    };
    const Case table[] = {
        {"cd web/test && npm ci --no-audit", {"cd", "npm"}},
        {"NODE_PATH=/usr/share/nodejs em++ -O2 \\\n  -c a.cpp -o a.o", {"em++"}},
        {"git ls-files -z '*.6' | xargs -0 man -l", {"git", "xargs", "man"}},
        {"for p in make cmake; do dpkg -s $p >/dev/null 2>&1 || echo $p; done", {"dpkg", "echo"}},
        {"DEB_BUILD_OPTIONS=\"parallel=$(nproc) ${X:-}\" debian/rules binary", {"nproc", "debian/rules"}},
        {"x=`id -u`; lintian --fail-on error \"$(ls \"$w\"/a.deb)\"", {"id", "ls", "lintian"}},
        {"cmake --build b >/dev/null 2>&1 </dev/null; ctest -j 2", {"cmake", "ctest"}},
        {"setpriv --reuid=65534 --clear-groups test -x game", {"setpriv", "test"}},
        {"env A=1 nice -n 10 sh -c 'exec Xvfb :1 & xdotool key a'", {"env", "nice", "sh", "exec", "Xvfb", "xdotool"}},
        {"if [ -n \"$m\" ]; then (cd d && man -l x); fi", {"[", "cd", "man"}},
        {"echo 'a; b | c' > out", {"echo"}},
    };
    for (const Case& c : table) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(commandWords(c.text), c.programs);
    }
}

TEST(ProgramPackages, SourcesHandTheirCommandsOverAsLiteralsNotMessages) {
    const std::string cpp = R"cpp(
        // "comment xdotool"
        runCommand("DISPLAY=" + display + " xwininfo -id " + window);
        ChildProcess manager(dir, {"openbox"}, {});
        const char* raw = R"(man -l page)";
        EXPECT_EQ(a, b) << name << " look alike";
        if (id == "fmt ") return 'w';
        /* "block xprop" */ std::system("sh -c \"exec Xvfb\"");
    )cpp";
    EXPECT_EQ(stringLiterals(cpp, false), (std::vector<std::string>{"DISPLAY=", " xwininfo -id ", "openbox",
                                                                    "man -l page", "sh -c \"exec Xvfb\""}));
    const std::string js =
        "launch({ executablePath: '/usr/bin/chromium' }); // 'no'\n"
        "spawn(`node ${script} --test`); x.replace(/^\\/a\\//, '/');";
    EXPECT_EQ(stringLiterals(js, true), (std::vector<std::string>{"/usr/bin/chromium", "node @ --test", "/"}));
}

// The rule on a small database: Debian's npm beside its nodejs, another
// packager's nodejs that carries npm and Provides it, man-db that Provides
// man, and an Essential tar.
TEST(ProgramPackages, AProgramCountsOnlyWhereTheTargetsPackagesBringIt) {
    const std::string debian =
        "ii \tnpm\tno\t\t\tnodejs, node-gyp\n"
        "ii \tnodejs\tno\t\t\tlibc6 (>= 2.34), libnode108 (= 18.19)\n"
        "ii \temscripten\tno\t\t\tnodejs (>= 12), tool-a:any | tool-b\n"
        "ii \tman-db\tno\tman, man-browser\t\tgroff-base\n"
        "ii \ttar\tyes\t\tlibc6\t\n"
        "rc \tchromium\tno\t\t\t\n";
    const std::string other =
        "ii \tnodejs\tno\tnodejs-doc, npm (= 10.8.2)\t\tlibc6\n"
        "ii \temscripten\tno\t\t\tnodejs (>= 12)\n";
    struct Case {
        const char* what;
        const std::string& database;
        Names installs;
        std::string program, owner;
        bool brought;
    };
    const Case table[] = {
        {"installed itself", debian, {"npm"}, "npm", "npm", true},
        {"a Depends of what is installed", debian, {"npm"}, "node", "nodejs", true},
        {"every alternative of a Depends", debian, {"emscripten"}, "tool", "tool-b", true},
        {"Essential", debian, {}, "tar", "tar", true},
        {"installed, and Providing its name", debian, {"man-db"}, "man", "man-db", true},
        {"brought by nothing installed", debian, {"emscripten"}, "npm", "npm", false},
        {"removed, its configuration left", debian, {}, "chromium", "chromium", false},
        {"a Depends' Depends is one step too far", debian, {"npm"}, "node", "libnode108", false},
        {"carried by a provider that stands in for what is installed", other, {"npm"}, "npm", "nodejs", true},
        {"carried for a package the target does not install", other, {"emscripten"}, "npm", "nodejs", false},
        {"the carrier's own program", other, {"emscripten"}, "node", "nodejs", true},
    };
    for (const Case& c : table) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(brings(c.installs, readPackageFacts(c.database), c.program, c.owner), c.brought);
    }
}

// The set-up on a machine of stand-ins: dpkg-query knows an installed
// package, another that Provides one (as another packager's nodejs Provides
// npm), and one removed but for its configuration; apt-get writes down what
// it is asked. A program of the package's name on the PATH counts too; only
// the rest is installed, and nothing at all when everything is present.
TEST(ProgramPackages, SetUpInstallsOnlyWhatNothingPresentBrings) {
    const fs::path dir = makeScratchDataDir();
    const auto standIn = [&](const std::string& name, const std::string& body) {
        std::ofstream(dir / name) << "#!/bin/sh\n" << body << "\n";
        fs::permissions(dir / name, fs::perms::owner_all);
    };
    standIn("dpkg-query",
            "printf 'ii |zz-installed, \\nii |zz-carrier, zz-other, zz-provided (= 1)\\n"
            "rc |zz-removed, \\n'");
    standIn("apt-get", "echo \"$*\" >>'" + (dir / "asked").string() + "'");
    standIn("sudo", "exec \"$@\"");
    standIn("zz-onpath", "");
    struct Case {
        std::string packages, asked;
    };
    const Case table[] = {
        {"zz-installed zz-provided zz-onpath zz-removed zz-nowhere",
         "update -qq\ninstall -y -qq --no-install-recommends zz-removed zz-nowhere\n"},
        {"zz-installed zz-provided zz-onpath", ""},
    };
    for (const Case& c : table) {
        SCOPED_TRACE(c.packages);
        fs::remove(dir / "asked");
        const CommandResult set = runCommand("PATH='" + dir.string() + "':/usr/bin:/bin " ZOMPLET_ROOT "/" + installer +
                                             " " + c.packages);
        EXPECT_EQ(set.status, 0) << set.err;
        EXPECT_EQ(fileText(dir / "asked"), c.asked);
    }
    fs::remove_all(dir);
}

TEST(ProgramPackages, EveryProgramTheTargetsAndTheTestsRunComesWithTheirPackages) {
    std::vector<ProgramCall> runs;
    std::map<std::string, Names> installs;
    const Names parts = subMakeTargets();
    for (const std::string& target : makefileTargets()) {
        if (parts.count(target)) continue;
        const std::string recipes = recipesOf(target);
        installs[target] = installedBy(recipes);
        addRuns(target, recipes, "the recipes of make " + target, runs);
    }
    ASSERT_TRUE(installs.count("test") && installs.count("bench")) << "no test or bench target in the Makefile";
    for (const std::string& program : testCommands()) addRuns("test", "'" + program + "'", "a test's command", runs);
    const auto addSources = [&](const std::string& target, const std::string& folder, const Names& extensions) {
        for (const fs::path& source : sourcesUnder(folder, extensions))
            // This file's words are the scan's own vocabulary and cases, and
            // what it runs itself (make, ctest, dpkg) the suite's base.
            if (source.filename() != fs::path(__FILE__).filename())
                for (const std::string& literal : stringLiterals(fileText(source), source.extension() == ".mjs"))
                    addRuns(target, literal, source.string(), runs);
    };
    addSources("test", "tests", {".cpp", ".h"});
    addSources("test", "web/test", {".mjs", ".js"});
    addSources("bench", "bench", {".cpp", ".h"});

    Names words;
    for (const ProgramCall& run : runs) words.insert(run.word);
    const std::map<std::string, std::string> paths = programPaths(words);
    Names files;
    for (const auto& [word, path] : paths) files.insert(fs::canonical(path).string());
    const std::map<std::string, std::string> owners = fileOwners(files);
    const PackageFacts facts = readPackageFacts(
        runCommand("dpkg-query -W -f '${db:Status-Abbrev}\\t${Package}\\t${Essential}\\t${Provides}\\t"
                   "${Pre-Depends}\\t${Depends}\\n'")
            .out);
    ASSERT_FALSE(facts.essential.empty()) << "dpkg's database was not read";

    Names checkedFrom;
    for (const ProgramCall& run : runs) {
        if (!paths.count(run.word)) continue;  // a builtin, or words that name no program here
        const std::string file = fs::canonical(paths.at(run.word)).string();
        if (insideProject(file)) continue;
        const std::string where = "make " + run.target + " runs " + run.word + " (" + file + "), in " + run.where;
        if (!owners.count(file)) {
            ADD_FAILURE() << where << ": no Debian package holds it";
            continue;
        }
        if (owners.at(file) == ownPackage()) continue;  // the game itself, installed
        EXPECT_TRUE(brings(installs[run.target], facts, baseName(run.word), owners.at(file)))
            << where << ": it comes with " << programPackage(baseName(run.word), owners.at(file), facts)
            << ", which is neither installed by the target (" << joined(installs[run.target])
            << "), nor a Depends of one of those, nor a provider of one";
        checkedFrom.insert(run.where);
    }
    // Each kind of file gave programs to check: the scan itself works.
    for (const std::string kind : {"the recipes of make ", ZOMPLET_ROOT "/tests/"})
        EXPECT_TRUE(std::any_of(checkedFrom.begin(), checkedFrom.end(),
                                [&](const std::string& where) { return where.rfind(kind, 0) == 0; }))
            << "no program found in " << kind;
}
