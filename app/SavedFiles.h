#pragma once

#include <SDL/SDL.h>

#include <cstdint>
#include <string>

// The eight bound keys: slots 0-3 jump, left, down, right; 4-7 the alternates.
// 0 means the slot has no key.
struct KeyBindings {
    std::uint16_t slots[8] = {SDLK_w, SDLK_a, SDLK_s, SDLK_d, SDLK_UP, SDLK_LEFT, SDLK_DOWN, SDLK_RIGHT};

    bool allSet() const {
        for (std::uint16_t k : slots)
            if (k == 0) return false;
        return true;
    }
};

struct Record {
    char name[6];  // at most 5 characters and the terminating zero
    std::uint16_t score;
};

// Best first.
struct RecordTable {
    Record rows[5] = {{"AAAAA", 25}, {"BBBBB", 20}, {"CCCCC", 15}, {"DDDDD", 10}, {"EEEEE", 5}};
};

struct Settings {
    std::uint32_t musicVolume = 25;
    std::uint32_t soundVolume = 10;
    std::uint8_t fullscreen = 0;
};

struct SavedState {
    KeyBindings bindings;
    RecordTable records;
    Settings settings;
};

// Reads records, settings and key bindings from `dir`; a file that cannot be
// opened leaves its record at its start values.
void readSavedFiles(SavedState& saved, const std::string& dir = "data");

// Writes the three files into `dir`; the key bindings only when all eight are set.
void writeSavedFiles(const SavedState& saved, const std::string& dir = "data");
