#pragma once

#include <cstdint>

struct GameState;

struct BonusState {
    std::uint16_t score = 0;
    std::int16_t itemX = 0, itemY = 0;
    std::uint8_t itemRollA = 0, itemRollB = 0;
    std::uint8_t itemLifetime = 175;
    bool tier2SoundPlayed = false, tier3SoundPlayed = false;
    std::int32_t hazardX = 800;
    std::int16_t hazardY = 548;
    bool hazardActive = false;
    bool hazardMovesLeft = false;
    std::uint16_t hazardCountdown = 400;
};

// Whether a 16-pixel object at (x, y) touches the player's box.
bool touchesPlayer(const GameState& s, int x, int y);

void relocateItem(GameState& s);
void rollItem(GameState& s);

// Draws the hazard's direction, then its height, and puts it at its starting
// side with a full countdown; the caller decides whether it moves.
void placeHazard(GameState& s);

// The bonus item in a frame: lifetime, pickup, flower animation, drawing.
void itemStep(GameState& s);

// The minus item in a frame: launch, movement, drawing, hit.
void hazardStep(GameState& s);
