#pragma once

// The character's three sizes, which the run grows through, the help screen
// shows and the secret location keeps.

#include <SDL/SDL.h>

#include <cstdint>

struct GameState;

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

// Copies tier n (1, 2 or 3) into the player's tier fields.
void applyTier(GameState& s, int n);

// The scores from which the character has its second and third size.
constexpr unsigned tier2Score = 25, tier3Score = 50;

// The tier that a score earns: 1 below 25, 2 from 25 to 49, 3 from 50.
int tierForScore(unsigned score);

// Draws the current animation frame, cut by playerSrc, at the player's place.
void drawPlayer(GameState& s);
