#include "app/SavedFiles.h"

#include <cctype>
#include <cstdio>

#include <unistd.h>

namespace {

// The first character after any white space, or EOF.
int skipSpace(std::FILE* f) {
    int c;
    do c = std::fgetc(f);
    while (c != EOF && std::isspace(c));
    return c;
}

// Reads one unsigned decimal number as "%u" does: white space, an optional
// sign, then digits. The value wraps modulo 2^32 however many digits the file
// holds, where scanf would be undefined. On failure the stream stands at the
// character that did not fit, so the next read starts there.
bool readNumber(std::FILE* f, std::uint32_t& value) {
    int c = skipSpace(f);
    const bool negative = c == '-';
    if (c == '+' || c == '-') c = std::fgetc(f);
    if (c == EOF || !std::isdigit(c)) {
        if (c != EOF) std::ungetc(c, f);
        return false;
    }
    std::uint32_t n = 0;
    for (; c != EOF && std::isdigit(c); c = std::fgetc(f)) n = n * 10u + static_cast<std::uint32_t>(c - '0');
    if (c != EOF) std::ungetc(c, f);
    value = negative ? 0u - n : n;
    return true;
}

// Reads a name token, the run of characters up to the next white space, as
// "%s" does: its first five characters are kept and the rest of an overlong
// token is skipped. A byte that is not printable ASCII, a zero byte included,
// becomes '?', so a stray byte can never reach the screen, leave the name
// empty or shift the table when it is written back.
void readName(std::FILE* f, char (&name)[6]) {
    int c = skipSpace(f);
    if (c == EOF) return;
    int length = 0;
    for (; c != EOF && !std::isspace(c); c = std::fgetc(f))
        if (length < 5) name[length++] = c >= '!' && c <= '~' ? static_cast<char>(c) : '?';
    name[length] = '\0';
}

void readRecords(std::FILE* f, RecordTable& table) {
    for (Record& row : table.rows) {
        std::uint32_t score;
        readName(f, row.name);
        if (readNumber(f, score)) row.score = static_cast<std::uint16_t>(score);
    }
}

void readSettings(std::FILE* f, Settings& settings) {
    std::uint32_t fullscreen;
    if (!readNumber(f, settings.musicVolume)) return;
    if (!readNumber(f, settings.soundVolume)) return;
    if (readNumber(f, fullscreen)) settings.fullscreen = static_cast<std::uint8_t>(fullscreen);
}

void readBindings(std::FILE* f, KeyBindings& bindings) {
    for (std::uint16_t& slot : bindings.slots) {
        std::uint32_t key;
        if (readNumber(f, key)) slot = static_cast<std::uint16_t>(key);
    }
}

template <class Read>
void readFile(const std::string& path, Read read) {
    std::FILE* f = std::fopen(path.c_str(), "r");
    if (!f) return;
    read(f);
    std::fclose(f);
}

// Writes through a temporary file that replaces the old one only once it is
// whole and on the disk, so a crash, a power cut or a full disk while saving
// leaves the previous file.
template <class Write>
void writeFile(const std::string& path, Write write) {
    const std::string temporary = path + ".tmp";
    std::FILE* f = std::fopen(temporary.c_str(), "w");
    if (!f) return;
    write(f);
    const bool written = !std::ferror(f) && std::fflush(f) == 0 && ::fsync(::fileno(f)) == 0;
    if (std::fclose(f) == 0 && written && std::rename(temporary.c_str(), path.c_str()) == 0) return;
    std::remove(temporary.c_str());
}

}  // namespace

void readSavedFiles(SavedState& saved, const std::string& dir) {
    readFile(dir + "/records.txt", [&](std::FILE* f) { readRecords(f, saved.records); });
    readFile(dir + "/settings.txt", [&](std::FILE* f) { readSettings(f, saved.settings); });
    readFile(dir + "/controls.txt", [&](std::FILE* f) { readBindings(f, saved.bindings); });
}

void writeSavedFiles(const SavedState& saved, const std::string& dir) {
    writeFile(dir + "/records.txt", [&](std::FILE* f) {
        for (int i = 0; i < 5; ++i)
            std::fprintf(f, i < 4 ? "%s %u " : "%s %u", saved.records.rows[i].name, saved.records.rows[i].score);
    });
    writeFile(dir + "/settings.txt", [&](std::FILE* f) {
        const Settings& s = saved.settings;
        std::fprintf(f, "%u %u %u", s.musicVolume, s.soundVolume, static_cast<unsigned>(s.fullscreen));
    });
    if (!saved.bindings.allSet()) return;
    writeFile(dir + "/controls.txt", [&](std::FILE* f) {
        for (int i = 0; i < 8; ++i) std::fprintf(f, i < 7 ? "%u " : "%u", saved.bindings.slots[i]);
    });
}
