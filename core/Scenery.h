#pragma once

#include <SDL/SDL.h>

#include <cstdint>

struct GameState;

// The sky, the ground strip with its grass and hills, the ten clouds, and the
// two animation cycles that the run and the secret location share.
struct SceneryState {
    SDL_Rect groundTiles[100]{};
    SDL_Rect grassTufts[4]{};
    SDL_Rect hills[2]{};
    std::uint8_t skyR = 92, skyG = 148, skyB = 252;
    bool nightMode = false;
    float cloudSpeedA = 0.0f, cloudSpeedB = 0.0f;  // drawn once at start-up
    float cloudSpeed[10]{};
    float cloudX[10]{};
    std::uint8_t playerAnimTick = 0, playerAnimPhase = 0, playerFrame = 0;
    std::uint8_t flowerAnimTick = 0, flowerAnimPhase = 0, flowerFrame = 0;
};

// The sky of a run by day (and of every menu); at night it is black.
constexpr std::uint8_t daySkyR = 92, daySkyG = 148, daySkyB = 252;

// The two drift speeds, drawn once at start-up as the first two draws after seeding.
void drawCloudSpeeds(GameState& s);

void layoutWorld(GameState& s);
void fillSky(GameState& s);
void setSkyForMode(GameState& s);  // black at night, blue by day
void drawGrassAndHills(GameState& s);
void drawGround(GameState& s);

void resetClouds(GameState& s);
void driftClouds(GameState& s);
void scatterClouds(GameState& s);

void stepPlayerAnimation(GameState& s);
void stepFlowerAnimation(GameState& s);
