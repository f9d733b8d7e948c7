#include "core/SavedFiles.h"

#include <cctype>
#include <cstring>
#include <string_view>

#include "core/WholeFiles.h"

namespace {

const char* const fileNames[] = {"records.txt", "settings.txt", "controls.txt"};

bool isSpace(char c) {
    return std::isspace(static_cast<unsigned char>(c));
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

void skipSpace(std::string_view& text) {
    while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
}

// Reads one unsigned decimal number as "%u" does: white space, an optional
// sign, then digits. The value wraps modulo 2^32 however many digits the file
// holds, where scanf would be undefined. On failure the text stands at the
// character that did not fit, so the next read starts there.
bool readNumber(std::string_view& text, std::uint32_t& value) {
    skipSpace(text);
    const bool negative = !text.empty() && text.front() == '-';
    if (!text.empty() && (text.front() == '+' || negative)) text.remove_prefix(1);
    if (text.empty() || !isDigit(text.front())) return false;
    std::uint32_t n = 0;
    for (; !text.empty() && isDigit(text.front()); text.remove_prefix(1))
        n = n * 10u + static_cast<std::uint32_t>(text.front() - '0');
    value = negative ? 0u - n : n;
    return true;
}

// Reads a name token, the run of characters up to the next white space, as
// "%s" does: its first five characters are kept and the rest of an overlong
// token is skipped. A byte that is not printable ASCII, a zero byte included,
// becomes '?', so a stray byte can never reach the screen, leave the name
// empty or shift the table when it is written back.
void readName(std::string_view& text, char (&name)[nameLength + 1]) {
    skipSpace(text);
    if (text.empty()) return;
    int length = 0;
    for (; !text.empty() && !isSpace(text.front()); text.remove_prefix(1))
        if (length < nameLength) name[length++] = text.front() >= '!' && text.front() <= '~' ? text.front() : '?';
    name[length] = '\0';
}

void readRecords(std::string_view text, RecordTable& table) {
    for (Record& row : table.rows) {
        std::uint32_t score;
        readName(text, row.name);
        if (readNumber(text, score)) row.score = static_cast<std::uint16_t>(score);
    }
}

void readSettings(std::string_view text, Settings& settings) {
    std::uint32_t fullscreen;
    if (!readNumber(text, settings.musicVolume)) return;
    if (!readNumber(text, settings.soundVolume)) return;
    if (readNumber(text, fullscreen)) settings.fullscreen = static_cast<std::uint8_t>(fullscreen);
}

void readBindings(std::string_view text, KeyBindings& bindings) {
    for (std::uint16_t& slot : bindings.slots) {
        std::uint32_t key;
        if (readNumber(text, key)) slot = static_cast<std::uint16_t>(key);
    }
}

std::string settingsText(const Settings& s) {
    return std::to_string(s.musicVolume) + ' ' + std::to_string(s.soundVolume) + ' ' +
           std::to_string(static_cast<unsigned>(s.fullscreen));
}

std::string bindingsText(const KeyBindings& bindings) {
    std::string text;
    for (std::uint16_t key : bindings.slots) text += (text.empty() ? "" : " ") + std::to_string(key);
    return text;
}

}  // namespace

std::string savedFilePath(const std::string& dir, SavedFile file) {
    return dir + "/" + fileNames[file];
}

bool isSavedFileName(std::string_view name) {
    for (const char* file : fileNames)
        if (name == file) return true;
    return false;
}

std::vector<std::string> readSavedFiles(SavedState& saved, const std::string& dir) {
    std::vector<std::string> problems;
    for (int file = recordsFile; file <= controlsFile; ++file) {
        const std::string path = savedFilePath(dir, static_cast<SavedFile>(file));
        const SmallFile& found = saved.startTexts[file] = readSmallFile(path, savedFileLimit);
        if (found.status == SmallFile::unreadable)
            problems.push_back(path + ": " + found.reason +
                               "; the game goes on with the start values and leaves the file as it is");
    }
    takeSavedTexts(saved);
    return problems;
}

void takeSavedTexts(SavedState& saved) {
    auto take = [&](SavedFile file, auto parse) {
        if (saved.startTexts[file].status == SmallFile::read) parse(saved.startTexts[file].bytes);
    };
    take(recordsFile, [&](std::string_view text) { readRecords(text, saved.records); });
    take(settingsFile, [&](std::string_view text) { readSettings(text, saved.settings); });
    take(controlsFile, [&](std::string_view text) { readBindings(text, saved.bindings); });
}

namespace {

// The file replaced by `text`, unless start-up could not read it.
void writeSavedFile(const SavedState& saved, const std::string& dir, SavedFile file, const std::string& text,
                    std::vector<std::string>& failures) {
    if (saved.startTexts[file].status == SmallFile::unreadable) return;
    const std::string path = savedFilePath(dir, file);
    if (const auto why = replaceFile(path, text)) failures.push_back("cannot save " + path + ": " + *why);
}

}  // namespace

// "%s %u" for each row, the rows separated by one space.
std::string recordsText(const RecordTable& table) {
    std::string text;
    for (const Record& row : table.rows) {
        if (!text.empty()) text += ' ';
        text.append(row.name, strnlen(row.name, sizeof row.name));
        text += ' ' + std::to_string(row.score);
    }
    return text;
}

std::vector<std::string> writeSavedFiles(const SavedState& saved, const std::string& dir) {
    std::vector<std::string> failures;
    writeSavedFile(saved, dir, recordsFile, recordsText(saved.records), failures);
    for (std::string& failure : writeSettingsFiles(saved, dir)) failures.push_back(std::move(failure));
    return failures;
}

std::vector<std::string> writeSettingsFiles(const SavedState& saved, const std::string& dir) {
    std::vector<std::string> failures;
    writeSavedFile(saved, dir, settingsFile, settingsText(saved.settings), failures);
    if (saved.bindings.allSet()) writeSavedFile(saved, dir, controlsFile, bindingsText(saved.bindings), failures);
    return failures;
}
