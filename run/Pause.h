#pragma once

#include <SDL/SDL.h>

#include <cstdint>

struct GameState;

struct PauseState {
    bool pauseSoundPlayed = false;
    std::int16_t pauseCursorY = 452;  // 452 "ПРОДОЛЖИТЬ", 482 "ВЫХОД В МЕНЮ"
};

// The black pause screen, drawn while paused.
void drawPauseOverlay(GameState& s);

// Escape, the selection and Return of the pause.
void pauseInput(GameState& s, const Uint8* keys);
