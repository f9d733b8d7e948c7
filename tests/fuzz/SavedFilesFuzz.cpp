// Feeds arbitrary bytes to the three saved-file readers: the input is cut
// into a records file, a settings file and a key-bindings file. Whatever they
// hold, they read and save without a complaint, every name read is 1 to 5
// printable ASCII characters, and the files written from what was read read
// back to the very same values.

#include <fuzzer/FuzzedDataProvider.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/SavedFiles.h"

namespace {

std::string dir;

void put(const char* name, const std::string& bytes) {
    std::FILE* f = std::fopen((dir + "/" + name).c_str(), "wb");
    if (!f) std::abort();
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
}

void check(bool holds) {
    if (!holds) std::abort();
}

void checkName(const char (&name)[6]) {
    const std::size_t length = strnlen(name, sizeof name);
    check(length >= 1 && length <= 5);
    for (std::size_t i = 0; i < length; ++i) check(name[i] >= '!' && name[i] <= '~');
}

bool sameValues(const SavedState& a, const SavedState& b) {
    for (int i = 0; i < 5; ++i)
        if (std::strcmp(a.records.rows[i].name, b.records.rows[i].name) != 0 ||
            a.records.rows[i].score != b.records.rows[i].score)
            return false;
    return a.settings.musicVolume == b.settings.musicVolume && a.settings.soundVolume == b.settings.soundVolume &&
           a.settings.fullscreen == b.settings.fullscreen &&
           std::memcmp(a.bindings.slots, b.bindings.slots, sizeof a.bindings.slots) == 0;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // In memory where there is a tmpfs: the writer syncs every file to disk.
    std::string pattern = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
    pattern += "/zomplet-fuzz-XXXXXX";
    if (!mkdtemp(pattern.data())) std::abort();
    dir = pattern;
    std::atexit([] { std::system(("rm -rf '" + dir + "'").c_str()); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    put("records.txt", input.ConsumeRandomLengthString());
    put("settings.txt", input.ConsumeRandomLengthString());
    put("controls.txt", input.ConsumeRemainingBytesAsString());

    SavedState read;
    check(readSavedFiles(read, dir).empty());
    for (const Record& row : read.records.rows) checkName(row.name);

    check(writeSavedFiles(read, dir).empty());
    SavedState again;
    check(readSavedFiles(again, dir).empty());
    check(sameValues(read, again));
    return 0;
}
