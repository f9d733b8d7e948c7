#pragma once

// The page's saved files: the game writes them into a folder in the page's
// memory as on the desktop, and the page keeps them in the browser's
// IndexedDB, which every tab of the page shares. A browser may have no
// IndexedDB (some private windows), refuse it (site data blocked) or fail a
// store (a full disk); the game then goes on with its files in memory and the
// page says what was not kept. No wait for the browser's storage, nor for
// another tab, lasts without bound.

#include <set>
#include <string>
#include <vector>

#include "core/SavedFiles.h"
#include "replay/KeptReplays.h"

struct GameState;
class SessionRecorder;

class PageSaves {
public:
    // Reads the stored files into `folder` before start-up reads them there.
    explicit PageSaves(const std::string& folder);

    // The files as start-up read them: what later passes change is stored.
    void startedWith(const SavedState& s) { lastWritten = s; }

    // After each pass, once the recorder has seen it: each new record of
    // this session is taken with its replay, and whatever changed is written
    // and stored, in one store for the change.
    void afterPass(const GameState& s, SessionRecorder& recorder);

    // At the end, once the game has written its files and replays: stores
    // what is not stored yet, the records table always. Whether everything
    // the game made is in the browser's store.
    bool storeAtEnd();

private:
    void takeNewRecords(const GameState& s, SessionRecorder& recorder);
    bool store(bool withRecords, const std::string& absentPaths = "");
    void foldInto(const std::string& stored) const;

    std::string folder;
    bool storageOpen = false;
    SavedState lastWritten;
    std::set<std::string> changedFiles;  // written since the last store that succeeded
    std::vector<NewRecord> unstored;     // this tab's records not yet in the store
};
