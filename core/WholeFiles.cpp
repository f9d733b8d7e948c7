#include "core/WholeFiles.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>

namespace {

std::string lastError() {
    return std::strerror(errno);
}

// The whole of `bytes`, however the kernel splits the writes.
bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t wrote = ::write(fd, bytes.data(), bytes.size());
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote == 0) errno = EIO;
        if (wrote <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(wrote));
    }
    return true;
}

// Reads from the start of the file into `bytes`, up to the file's end or
// `limit` bytes. The room made first is the size the file had when it was
// opened and one byte more, to notice a file that has grown since; it grows
// as needed up to the limit.
bool readUpTo(int fd, std::string& bytes, std::size_t limit, std::size_t expected) {
    bytes.resize(std::min(limit, expected + 1));
    std::size_t got = 0;
    while (got < limit) {
        if (got == bytes.size()) bytes.resize(std::min(limit, 2 * got));
        const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    bytes.resize(got);
    return true;
}

// The permissions a file made with fopen would get.
mode_t newFileMode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// Syncs the folder, so that the rename itself survives a power cut. A file
// system that cannot sync folders says EINVAL; the rename stands there anyway.
bool syncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool synced = ::fsync(fd) == 0 || errno == EINVAL;
    ::close(fd);
    return synced;
}

}  // namespace

SmallFile readSmallFile(const std::string& path, std::size_t limit) {
    SmallFile file;
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        // No file, no folder, or a socket: nothing to read.
        if (errno == ENOENT || errno == ENOTDIR || errno == ENXIO) return file;
        file.status = SmallFile::unreadable;
        file.reason = lastError();
        return file;
    }
    struct stat info = {};
    if (::fstat(fd, &info) == 0 && !S_ISREG(info.st_mode)) {
        ::close(fd);
        return file;
    }
    if (readUpTo(fd, file.bytes, limit, static_cast<std::size_t>(info.st_size))) {
        file.status = SmallFile::read;
    } else {
        file.status = SmallFile::unreadable;
        file.reason = lastError();
        file.bytes.clear();
    }
    ::close(fd);
    return file;
}

// The temporary files of replaceFile: a dot, the file's name, a dot and
// mkstemp's six characters.
constexpr std::size_t uniqueChars = 6;

namespace {

// `bytes` in a temporary file of this process's own beside `path`, synced to
// the disk; its name, or why it could not be made.
std::optional<std::string> writeTemporary(const std::string& path, std::string_view bytes, std::string& temporary) {
    const std::size_t slash = path.rfind('/');
    const std::string prefix = slash == std::string::npos ? "" : path.substr(0, slash + 1);
    temporary = prefix + "." + path.substr(prefix.size()) + "." + std::string(uniqueChars, 'X');
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) return lastError();
    std::optional<std::string> failure;
    if (::fchmod(fd, newFileMode()) != 0 || !writeAll(fd, bytes) || ::fsync(fd) != 0) failure = lastError();
    if (::close(fd) != 0 && !failure) failure = lastError();
    if (failure) ::unlink(temporary.c_str());
    return failure;
}

std::string folderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? "." : path.substr(0, slash + 1);
}

// Renames without replacing: a second link to the file, then the first one
// gone. Where the file system has no links (the browser's), the rename comes
// after a look that nothing stands there; only this game names its files so.
bool renameNew(const char* from, const char* to) {
    if (::link(from, to) == 0) return ::unlink(from) == 0 || errno == ENOENT;
    if (errno == EEXIST) return false;
    struct stat info = {};
    if (::lstat(to, &info) == 0) {
        errno = EEXIST;
        return false;
    }
    return ::rename(from, to) == 0;
}

}  // namespace

std::optional<std::string> replaceFile(const std::string& path, std::string_view bytes) {
    std::string temporary;
    if (auto failure = writeTemporary(path, bytes, temporary)) return failure;
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        const std::string why = lastError();
        ::unlink(temporary.c_str());
        return why;
    }
    if (!syncFolder(folderOf(path))) return lastError();
    return std::nullopt;
}

std::optional<std::string> createFile(const std::string& path, std::string_view bytes) {
    std::string temporary;
    if (auto failure = writeTemporary(path, bytes, temporary)) return failure;
    if (!renameNew(temporary.c_str(), path.c_str())) {
        const std::string why = lastError();
        ::unlink(temporary.c_str());
        return why;
    }
    if (!syncFolder(folderOf(path))) return lastError();
    return std::nullopt;
}

std::optional<std::string> renameToNew(const std::string& from, const std::string& to) {
    if (!renameNew(from.c_str(), to.c_str())) return lastError();
    if (!syncFolder(folderOf(to))) return lastError();
    return std::nullopt;
}

void removeStaleTemporaries(const std::string& folder, bool (*ours)(std::string_view name), int ageSeconds) {
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return;
    const time_t now = ::time(nullptr);
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view name = entry->d_name;
        if (name.size() < 3 + uniqueChars || name.front() != '.' || name[name.size() - uniqueChars - 1] != '.')
            continue;
        if (!ours(name.substr(1, name.size() - uniqueChars - 2))) continue;
        struct stat info = {};
        if (ageSeconds > 0 && (::fstatat(::dirfd(dir), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0 ||
                               now - info.st_mtime < ageSeconds))
            continue;
        ::unlinkat(::dirfd(dir), entry->d_name, 0);
    }
    ::closedir(dir);
}
