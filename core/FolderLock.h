#pragma once

#include <string>

// The saved files' folder held by one game at a time: the records table and
// the records' replays are written only while it is held, so that games
// ending together add their rows one after the other, and so that no game
// takes a save in progress for a killed one. The lock goes with the process:
// a killed game holds nothing. A game that is stopped holds it for as long as
// it is stopped; nobody takes it from it. This is the one piece of the save
// that asks the system for a lock; another platform puts its own in its place.
class FolderLock {
public:
    // Waits up to `waitMs` for the folder; held() says whether it came. A
    // folder that cannot be opened cannot be locked either.
    FolderLock(const std::string& folder, int waitMs);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    bool held() const { return fd >= 0; }

private:
    int fd = -1;
};
