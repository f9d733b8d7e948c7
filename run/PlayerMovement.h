#pragma once

#include <SDL/SDL.h>

#include <cstdint>

struct GameState;

// Frames of ducking with the jump key held that lead into the secret location.
constexpr std::uint16_t secretCountdownFull = 250;

struct PlayerState {
    std::int16_t playerX = 392, playerY = 548;
    SDL_Rect playerSrc{48, 32, 16, 16};
    float leftMomentum = 0.0f, rightMomentum = 0.0f;
    float acceleration = 0.4f;
    std::uint8_t airSpeed = 3;
    std::uint8_t riseStep = 6, fallStep = 7;
    bool bigJumpSound = false;
    bool onGround = true;
    bool jumpAllowed = true;
    bool ducking = false;
    std::uint16_t secretCountdown = secretCountdownFull;
    bool jumpHeld = false, downHeld = false;
};

// The three sizes of the character with their movement constants.
struct PlayerTier {
    SDL_Rect src;
    float acceleration;
    std::uint8_t airSpeed, riseStep, fallStep;
    bool bigJumpSound;
};

extern const PlayerTier playerTiers[3];

// Copies tier n (1, 2 or 3) into the player's tier fields.
void applyTier(GameState& s, int n);

// The tier that a score earns: 1 below 25, 2 from 25 to 49, 3 from 50.
int tierForScore(unsigned score);

// Draws the current animation frame, cut by playerSrc, at the player's place.
void drawPlayer(GameState& s);

// Input and movement: the four actions, momentum, jump, fall, jump sound.
void movePlayer(GameState& s, const Uint8* keys);

// After the movement, also once the run is over: window bounds, ground contact, ducking.
void boundsAndGround(GameState& s);
