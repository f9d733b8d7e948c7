#include "core/FolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

FolderLock::FolderLock(const std::string& folder, int waitMs) {
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) return;
    // A game saving takes a fraction of a second; one that holds the folder
    // far longer is stopped, and is not waited for.
    constexpr int stepMs = 10;
    for (int waited = 0; ::flock(dir, LOCK_EX | LOCK_NB) != 0; waited += stepMs) {
        if (errno != EWOULDBLOCK || waited >= waitMs) {
            ::close(dir);
            return;
        }
        ::usleep(stepMs * 1000);
    }
    fd = dir;
}

FolderLock::~FolderLock() {
    if (fd >= 0) ::close(fd);  // closing lets go of the lock
}
