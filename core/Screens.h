#pragma once

// Where the game stands: the screen that shows, of which there is one at a
// time, and the phase of the run.

#include <cstdint>

enum class Screen : std::uint8_t { mainMenu, records, settings, controls, help, run, secretLocation };

// Where a run stands. A run left for the menus keeps its phase until the
// next one starts: left from the pause it stays paused, with its music.
enum class RunPhase : std::uint8_t { playing, paused, over, nameEntry };

struct Where {
    Screen showing = Screen::mainMenu;
    RunPhase phase = RunPhase::playing;

    bool operator==(const Where&) const = default;
};

// The clock has run out: the result screens show, with or without a name entry.
inline bool runOver(RunPhase phase) {
    return phase == RunPhase::over || phase == RunPhase::nameEntry;
}
