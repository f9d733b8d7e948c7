#pragma once

#include <SDL/SDL.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/WholeFiles.h"

// The four actions, in the order of their key slots.
enum KeyAction { jumpAction, leftAction, downAction, rightAction, actionCount };

// Two keys for each action: slots 0-3 jump, left, down, right; 4-7 the alternates.
constexpr int keySlotCount = 2 * actionCount;

// The eight bound keys. 0 means the slot has no key.
struct KeyBindings {
    std::uint16_t slots[keySlotCount] = {SDLK_w, SDLK_a, SDLK_s, SDLK_d, SDLK_UP, SDLK_LEFT, SDLK_DOWN, SDLK_RIGHT};

    bool allSet() const {
        for (std::uint16_t k : slots)
            if (k == 0) return false;
        return true;
    }
};

// The characters of a name in the records table.
constexpr int nameLength = 5;

struct Record {
    char name[nameLength + 1];  // and the terminating zero
    std::uint16_t score;
};

constexpr int recordRowCount = 5;

// Best first.
struct RecordTable {
    Record rows[recordRowCount] = {{"AAAAA", 25}, {"BBBBB", 20}, {"CCCCC", 15}, {"DDDDD", 10}, {"EEEEE", 5}};
};

struct Settings {
    std::uint32_t musicVolume = 25;
    std::uint32_t soundVolume = 10;
    std::uint8_t fullscreen = 0;
};

// The files hold a few dozen bytes; whatever lies beyond this is ignored like
// any other extra content.
constexpr std::size_t savedFileLimit = 64 * 1024;

// The three files, in the order they are read and written.
enum SavedFile { recordsFile, settingsFile, controlsFile };

// The three files as start-up found them, indexed by SavedFile.
using SavedFileTexts = std::array<SmallFile, 3>;

struct SavedState {
    KeyBindings bindings;
    RecordTable records;
    Settings settings;
    // What the values were taken from, and what a replay of the session takes
    // them from again. A file that was there but could not be read is left as
    // it is when saving: the start values the game went on with must not
    // replace a player's records.
    SavedFileTexts startTexts;
};

// The file's path in `dir`.
std::string savedFilePath(const std::string& dir, SavedFile file);

// Whether `name` is the name of one of the three files.
bool isSavedFileName(std::string_view name);

// Reads records, settings and key bindings from `dir` into startTexts and
// takes their values. A file that is missing, or is no regular file, leaves
// its record at its start values; so does one that cannot be read, which is
// left alone when saving and named, with the reason, in the lines returned
// for the player.
std::vector<std::string> readSavedFiles(SavedState& saved, const std::string& dir = "data");

// Takes the values of startTexts into the three records, which hold their
// start values.
void takeSavedTexts(SavedState& saved);

// Writes the three files into `dir`, each whole or not at all, leaving the
// unreadable ones alone and the key bindings also unless all eight are set.
// Returns one line for each file that could not be saved, saying why; the
// other files are saved all the same.
std::vector<std::string> writeSavedFiles(const SavedState& saved, const std::string& dir = "data");

// The same for the settings and the key bindings alone: what a game saves
// whole, the last game's over an earlier one's. The records are not saved so
// but added to the table on disk (see replay/KeptReplays.h).
std::vector<std::string> writeSettingsFiles(const SavedState& saved, const std::string& dir = "data");

// The text of the records file for `table`.
std::string recordsText(const RecordTable& table);
