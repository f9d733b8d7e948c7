#include "web/PageSaves.h"

#include <emscripten.h>

#include <algorithm>
#include <iterator>

#include "app/GameState.h"
#include "app/MainLoop.h"
#include "core/Notice.h"
#include "replay/KeptReplays.h"
#include "replay/SessionRecorder.h"

namespace {

// The folder that holds the stored records and their replays while a store
// folds this tab's new records into them.
const char* const stagingFolder = "/stored";

// The bodies of these are JavaScript, laid out by hand.
// clang-format off

// The store keeps each file as an entry of the database named after the
// folder, keyed by the file's path, in the layout emscripten's IDBFS gave
// the page before: the files a player stored then are read as they are. One
// more entry, "version", counts the stores of the records, so that a tab
// that merged its records into a table another tab has replaced since
// merges again. Every wait here ends: a request that never answers counts
// as failed after a time limit.
EM_JS(void, installPageStore, (), {
    const limitMs = 10000;
    const lockWaitMs = 2000;
    const entries = 'FILE_DATA';
    const within = (promise, ms) => Promise.race([promise, new Promise((_, late) => setTimeout(() => late(new Error('no answer')), ms))]);
    const asked = request => new Promise((done, failed) => {
        request.onsuccess = () => done(request.result);
        request.onerror = event => { if (event && event.preventDefault) event.preventDefault(); failed(request.error); };
    });
    const finished = transaction => new Promise((done, failed) => {
        transaction.oncomplete = () => done();
        transaction.onabort = () => failed(transaction.error || new Error('aborted'));
    });
    const bytesOf = path => FS.readFile(path);
    const same = (a, b) => a && b && a.length === b.length && a.every((byte, i) => byte === b[i]);
    // The records table, its replays and the scores their runs were found to
    // make, records waiting for it among them,
    // which a store folds this tab's records into under the lock; every other
    // file is stored whole when the tab changes it.
    const shared = name => ['records.txt', 'replays/proofs.txt'].includes(name) ||
        ['record-', 'unpaired-', 'pending-'].some(kind => name.startsWith('replays/' + kind));
    const hidden = name => name.split('/').some(part => part.startsWith('.'));
    function filesUnder(folder) {
        const found = new Map();
        const walk = dir => {
            for (const name of FS.readdir(dir)) {
                if (name === '.' || name === '..') continue;
                const path = dir + '/' + name;
                if (FS.isDir(FS.stat(path).mode)) walk(path);
                else found.set(path.slice(folder.length + 1), bytesOf(path));
            }
        };
        walk(folder);
        return found;
    }
    function writeInto(folder, name, bytes) {
        const path = folder + '/' + name;
        FS.mkdirTree(path.slice(0, path.lastIndexOf('/')));
        FS.writeFile(path, bytes);
    }
    // Nothing there before the first merge.
    function removeTree(path) {
        try {
            if (!FS.isDir(FS.stat(path).mode)) return FS.unlink(path);
            for (const name of FS.readdir(path)) if (name !== '.' && name !== '..') removeTree(path + '/' + name);
            FS.rmdir(path);
        } catch (error) { }
    }
    const entry = (path, bytes) => ({ timestamp: new Date(), mode: FS.stat(path).mode, contents: bytes });

    Module.pageStore = {
        db: null,
        folder: "",
        merging: null,      // the stored records and replays a merge started from, and their version
        letGo: null,        // ends this tab's hold on the lock across tabs

        async open(folder) {
            this.folder = folder;
            FS.mkdir(folder);
            if (!globalThis.indexedDB) return false;
            try {
                const request = indexedDB.open(folder, 21);
                request.onupgradeneeded = () => {
                    const db = request.result;
                    const store = db.objectStoreNames.contains(entries) ? request.transaction.objectStore(entries) : db.createObjectStore(entries);
                    if (!store.indexNames.contains('timestamp')) store.createIndex('timestamp', 'timestamp', { unique: false });
                };
                this.db = await within(asked(request), limitMs);
                // A newer page that needs the database changed gets it; this one stores no more.
                this.db.onversionchange = () => { this.db.close(); this.db = null; };
                await this.read(key => key.startsWith(folder + '/'), (name, value) => {
                    if (FS.isDir(value.mode)) FS.mkdirTree(folder + '/' + name);
                    else if (!hidden(name)) writeInto(folder, name, value.contents);
                });
                return true;
            } catch (error) {
                console.warn('saved files not kept by this browser:', error && error.message || error);
                this.db = null;
                return false;
            }
        },

        // Each stored entry whose key `wanted` accepts, in one reading
        // transaction; the store's version.
        async read(wanted, take) {
            const transaction = this.db.transaction(entries, 'readonly');
            const store = transaction.objectStore(entries);
            const [keys, values] = await within(Promise.all([asked(store.getAllKeys()), asked(store.getAll())]), limitMs);
            let version = 0;
            keys.forEach((key, i) => {
                if (key === 'version') version = values[i].count;
                else if (wanted(key)) take(key.slice(this.folder.length + 1), values[i]);
            });
            return version;
        },

        // The lock across tabs, asked for with a time limit. Without the Web
        // Locks API the store's version stands in: a merge whose records
        // another tab replaced meanwhile is refused, and made again.
        async lock() {
            if (!navigator.locks) return true;
            return new Promise(taken => {
                const giveUp = new AbortController();
                setTimeout(() => giveUp.abort(), lockWaitMs);
                navigator.locks.request('zomplet saves', { signal: giveUp.signal }, () => {
                    taken(true);
                    return new Promise(done => { this.letGo = done; });
                }).catch(() => taken(false));
            });
        },

        unlock() {
            if (this.letGo) this.letGo();
            this.letGo = null;
        },

        // Under the lock: the stored records and their replays into `into`.
        async beginMerge(into) {
            if (!this.db || !(await this.lock())) return false;
            try {
                removeTree(into);
                FS.mkdirTree(into + '/replays');
                const files = new Map();
                const version = await this.read(key => shared(key.slice(this.folder.length + 1)), (name, value) => {
                    if (FS.isDir(value.mode)) return;
                    writeInto(into, name, value.contents);
                    files.set(name, value.contents);
                });
                this.merging = { from: into, files, version };
                return true;
            } catch (error) {
                console.warn('the stored records could not be read:', error && error.message || error);
                this.unlock();
                return false;
            }
        },

        // One transaction: the files at `paths` that this tab changed, those
        // at `absentPaths` where the store has none, and the merged records
        // when a merge was begun. 1 when stored, 2 when another tab stored
        // records since the merge began, 0 when the store failed.
        async store(paths, absentPaths) {
            const merging = this.merging;
            this.merging = null;
            try {
                if (!this.db) return 0;
                const entriesAt = list => list.filter(path => FS.analyzePath(path).exists)
                    .map(path => [path.slice(this.folder.length + 1), entry(path, bytesOf(path))]);
                const puts = entriesAt(paths);
                const additions = entriesAt(absentPaths);
                const removals = [];
                if (merging) {
                    const merged = [...filesUnder(merging.from)].filter(([name]) => !hidden(name));
                    merged.forEach(([name, bytes]) => {
                        if (!same(bytes, merging.files.get(name))) puts.push([name, entry(merging.from + '/' + name, bytes)]);
                    });
                    for (const name of merging.files.keys())
                        if (!merged.some(([kept]) => kept === name)) removals.push(name);
                }
                const transaction = this.db.transaction(entries, 'readwrite');
                const done = finished(transaction);
                const store = transaction.objectStore(entries);
                let replaced = false;
                const write = () => {
                    puts.forEach(([name, value]) => store.put(value, this.folder + '/' + name));
                    additions.forEach(([name, value]) => {
                        const there = store.getKey(this.folder + '/' + name);
                        there.onsuccess = () => { if (there.result === undefined) store.put(value, this.folder + '/' + name); };
                    });
                    for (const name of removals) store.delete(this.folder + '/' + name);
                    if (merging) store.put({ count: merging.version + 1 }, 'version');
                };
                if (merging) {
                    const version = store.get('version');
                    version.onsuccess = () => {
                        replaced = (version.result ? version.result.count : 0) !== merging.version;
                        if (replaced) transaction.abort(); else write();
                    };
                } else {
                    write();
                }
                try {
                    await within(done, limitMs);
                } catch (error) {
                    if (replaced) return 2;
                    throw error;
                }
                return 1;
            } catch (error) {
                console.warn('saved files not stored:', error && error.message || error);
                return 0;
            } finally {
                if (merging) this.unlock();
            }
        },
    };
});

EM_ASYNC_JS(int, openStore, (const char* folder), {
    return await Module.pageStore.open(UTF8ToString(folder)) ? 1 : 0;
});

EM_ASYNC_JS(int, beginMerge, (const char* into), {
    return await Module.pageStore.beginMerge(UTF8ToString(into)) ? 1 : 0;
});

// `paths`: the changed files, one a line; `absentPaths` the files stored
// only where the store has none.
EM_ASYNC_JS(int, storeChanges, (const char* paths, const char* absentPaths), {
    const lines = text => UTF8ToString(text).split('\n').filter(path => path);
    return await Module.pageStore.store(lines(paths), lines(absentPaths));
});

// What the page shows of the store: "none" (this browser keeps nothing),
// "failed" (the last change is not stored) or "stored".
EM_JS(void, tellPageSaves, (const char* state), {
    const text = UTF8ToString(state);
    if (text === 'stored') Module.savesStored = (Module.savesStored || 0) + 1;
    if (Module.onSavesState) Module.onSavesState(text);
});

// clang-format on

enum StoreAnswer { storeFailed = 0, stored = 1, recordsReplaced = 2 };

bool sameSettings(const Settings& a, const Settings& b) {
    return a.musicVolume == b.musicVolume && a.soundVolume == b.soundVolume && a.fullscreen == b.fullscreen;
}

bool sameBindings(const KeyBindings& a, const KeyBindings& b) {
    return std::equal(std::begin(a.slots), std::end(a.slots), std::begin(b.slots));
}

// Whether the session made a record since its records were last taken.
bool madeNewRecord(const SessionRecorder& recorder) {
    return std::any_of(recorder.rowRuns().begin(), recorder.rowRuns().end(),
                       [&](const auto& run) { return run && *run >= recorder.firstRunNotKept(); });
}

}  // namespace

PageSaves::PageSaves(const std::string& savesFolder) : folder(savesFolder) {
    installPageStore();
    storageOpen = openStore(folder.c_str());
    if (!storageOpen) tellPageSaves("none");
}

// The records go into the store by folding, never whole; of the other
// files only those this tab changed, so that one tab's old settings never
// replace another's newer ones.
void PageSaves::afterPass(const GameState& s, SessionRecorder& recorder) {
    if (madeNewRecord(recorder)) takeNewRecords(s, recorder);
    const bool settingsChanged = !sameSettings(s.settings, lastWritten.settings);
    const bool bindingsChanged = !sameBindings(s.bindings, lastWritten.bindings);
    const bool recordsChanged = recordsText(s.records) != recordsText(lastWritten.records);
    if (!settingsChanged && !bindingsChanged && !recordsChanged) return;
    for (const std::string& failure : writeSavedFiles(s, folder)) notice(failure);
    lastWritten = s;
    if (settingsChanged) changedFiles.insert(savedFilePath(folder, settingsFile));
    if (bindingsChanged) changedFiles.insert(savedFilePath(folder, controlsFile));
    store(!unstored.empty());
}

// The settings and key bindings that no tab has stored yet go in too, as the
// desktop game writes all its files at the end; none replaces another tab's.
bool PageSaves::storeAtEnd() {
    changedFiles.insert(folder + "/replays/last.rep");
    return store(true, savedFilePath(folder, settingsFile) + "\n" + savedFilePath(folder, controlsFile));
}

// A record is made when its name entry closes; its replay is the session up
// to then, set to show the run.
void PageSaves::takeNewRecords(const GameState& s, SessionRecorder& recorder) {
    for (NewRecord& record : newRecords(recorder, s.records, recorder.sessionSoFar(seenAfterPass(s))))
        unstored.push_back(std::move(record));
    recorder.recordsKept();
}

// One store: the changed files, and with them this tab's new records folded
// into the stored table, read again when another tab stored its own
// meanwhile. The records stay unstored on failure, for the next store.
bool PageSaves::store(bool withRecords, const std::string& absentPaths) {
    if (!storageOpen) return false;
    constexpr int foldAttempts = 3;
    StoreAnswer answer = storeFailed;
    for (int attempt = 0; attempt < foldAttempts; ++attempt) {
        const bool merging = withRecords && beginMerge(stagingFolder);
        if (merging) foldInto(stagingFolder);
        std::string paths;
        for (const std::string& path : changedFiles) paths += path + "\n";
        answer = StoreAnswer(storeChanges(paths.c_str(), absentPaths.c_str()));
        if (answer != recordsReplaced) {
            if (answer == stored) changedFiles.clear();
            if (answer == stored && merging) unstored.clear();
            if (withRecords && !merging) answer = storeFailed;
            break;
        }
    }
    tellPageSaves(answer == stored ? "stored" : "failed");
    return answer == stored;
}

// This tab's records not yet stored are added to the stored table as the
// desktop game adds its records to the table on disk: each waits as its
// replay among the stored files, and the fold takes every waiting record into
// the table, each at most once, with its replay in its row's file. The tab
// keeps its records until the store that holds them succeeds.
void PageSaves::foldInto(const std::string& stored) const {
    std::vector<NewRecord> records = unstored;
    std::vector<std::string> failures = writeWaitingRecords(records, stored + "/replays");
    // The session goes on: playing another tab's run again here would draw
    // from its random numbers. The tabs' own runs are known by their scores.
    for (std::string& failure : foldRecords(stored, records, nullptr)) failures.push_back(std::move(failure));
    for (const std::string& failure : failures) notice(failure);
}
