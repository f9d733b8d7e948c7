#pragma once

// The character: its three sizes, which the run grows through, the help
// screen shows and the secret location keeps, and where it stands, which the
// run moves and the secret location takes over when the run turns into it.

#include <SDL/SDL.h>

#include <cstdint>

#include "core/Scenery.h"
#include "core/Window.h"

struct Stage;

// The three sizes of the character with their movement constants.
struct PlayerTier {
    SDL_Rect src;
    float acceleration;
    std::uint8_t airSpeed, riseStep, fallStep;
    bool bigJumpSound;
};

extern const PlayerTier playerTiers[3];

// The first size's side: the character a run starts with.
constexpr int smallestSize = 16;

// The scores from which the character has its second and third size.
constexpr unsigned tier2Score = 25, tier3Score = 50;

// The tier that a score earns: 1 below 25, 2 from 25 to 49, 3 from 50.
int tierForScore(unsigned score);

// A run's character starts in the middle, its smallest size 4 pixels above
// the ground; the first frame's fall puts it down.
constexpr std::int16_t playerStartX = (windowWidth - smallestSize) / 2;
constexpr std::int16_t playerStartY = groundTopY - 4 - smallestSize;

// Where the character stands, and the part of its picture its size shows.
struct Character {
    std::int16_t playerX = playerStartX, playerY = playerStartY;
    SDL_Rect playerSrc{48, 32, smallestSize, smallestSize};  // the first size
};

// Draws animation frame `frame` (0, 1 or 2) of the character, cut by
// playerSrc, at its place.
void drawPlayer(const Stage& stage, const Character& character, std::uint8_t frame);
