#pragma once

// Reading and replacing the small files the game keeps for itself, safely
// against whatever stands at their paths and against crashes while saving.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

struct SmallFile {
    enum Status { read, missing, unreadable };
    Status status = missing;
    std::string bytes;   // what was read, when `read`
    std::string reason;  // why not, when `unreadable`
};

// Reads at most `limit` bytes of the regular file at `path`; what lies beyond
// is left unread. The file is opened without blocking, and anything that is
// not a regular file (a FIFO, a device, a directory) counts as missing, so
// nothing at the path can hang, spin or fill the memory. A file that is there
// but cannot be opened or read is `unreadable`, with the reason.
SmallFile readSmallFile(const std::string& path, std::size_t limit);

// Replaces the file at `path` with `bytes`, all or nothing: they go into a
// temporary file of this process's own in the same folder, which is synced to
// the disk and renamed over the old file, and then the folder is synced. Two
// games saving at once leave one whole file or the other, and a crash or a
// power cut leaves the old file or the new one. A temporary file left by a
// killed game is hidden (a dot name, `.NAME.XXXXXX`) and never read. Returns
// why it failed; the old file is then as it was.
std::optional<std::string> replaceFile(const std::string& path, std::string_view bytes);

// The same for a file that must not replace anything: written whole under
// `path` only while nothing stands there, else it fails (EEXIST) and the file
// that stands there is left as it is.
std::optional<std::string> createFile(const std::string& path, std::string_view bytes);

// Renames `from` to `to` only while nothing stands at `to`, else fails
// (EEXIST) and changes nothing.
std::optional<std::string> renameToNew(const std::string& from, const std::string& to);

// Removes the temporary files that replaceFile or createFile left in
// `folder` for files whose names `ours` accepts, when a game was killed while
// saving, and that were last written at least `ageSeconds` ago. Call it only
// while holding the folder's lock, so that no save under the lock is in
// progress; files written without the lock need an age no writer takes.
void removeStaleTemporaries(const std::string& folder, bool (*ours)(std::string_view name), int ageSeconds = 0);
