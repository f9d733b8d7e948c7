/*
 * Decides where the assets are read and the player's files are saved, and makes the save folder.
 * systemPathClues gathers what the system tells, and findGamePaths judges from those clues and the
 * folders on disk. makeSaveFolder returns the reason for a failure as text, or nothing on success.
 */
#include "app/PathLookup.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// The error_code overloads make an unreadable path count as "no" instead of throwing.
bool holdsAssets(const fs::path& folder) {
    std::error_code ignored;
    return fs::is_regular_file(folder / "NES.ttf", ignored) && fs::is_directory(folder / "img", ignored) &&
           fs::is_directory(folder / "audio", ignored);
}

std::string playerDataFolder(const PathClues& clues) {
    // A relative XDG_DATA_HOME is passed over, as the XDG standard asks.
    if (!clues.xdgDataHome.empty() && fs::path(clues.xdgDataHome).is_absolute())
        return (fs::path(clues.xdgDataHome) / "zomplet").string();
    return (fs::path(clues.home) / ".local/share/zomplet").string();
}

std::string homeFolder() {
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    if (const passwd* entry = getpwuid(getuid())) return entry->pw_dir;
    return "/";
}

}  // namespace

PathClues systemPathClues() {
    PathClues clues;
    std::error_code ignored;
    clues.workDir = fs::current_path(ignored);
    clues.program = fs::read_symlink("/proc/self/exe", ignored);
    if (const char* xdg = std::getenv("XDG_DATA_HOME")) clues.xdgDataHome = xdg;
    clues.home = homeFolder();
    return clues;
}

GamePaths findGamePaths(const PathClues& clues) {
    if (holdsAssets(clues.workDir / "data")) return {};
    // A program at /usr/bin/zomplet gives /usr/share/zomplet.
    const fs::path installed = (clues.program.parent_path() / "../share/zomplet").lexically_normal();
    // An unknown program path would leave a folder relative to the working directory, so it is
    // refused.
    if (clues.program.empty() || !holdsAssets(installed)) return {};
    return {installed.string(), playerDataFolder(clues)};
}

std::optional<std::string> makeSaveFolder(const std::string& folder) {
    fs::path made;
    for (const fs::path& part : fs::path(folder)) {
        // For /a/b this tries /, /a and /a/b in turn, since mkdir makes one level at a time.
        made /= part;
        if (::mkdir(made.c_str(), 0700) == 0 || errno == EEXIST) continue;  // an existing folder stays as it is
        return "cannot make " + made.string() + ": " + std::strerror(errno);
    }
    // Something that is there but is no folder: a file, or a link to nothing.
    struct stat info = {};
    if (::stat(folder.c_str(), &info) != 0) {
        // Kept now because lstat may overwrite errno.
        const std::string why = std::strerror(errno);
        const bool link = ::lstat(folder.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
        return "cannot make " + folder + ": " + (link ? "a link to a folder that is not there" : why);
    }
    if (!S_ISDIR(info.st_mode)) return "cannot make " + folder + ": " + std::strerror(ENOTDIR);
    return std::nullopt;
}
