#pragma once

#include <SDL/SDL.h>

#include <cstdint>

#include "core/Window.h"

struct Stage;

// The ground is two rows of tiles across the window; the character stands
// on the upper row's top.
constexpr int tileSize = 16, tilesPerRow = windowWidth / tileSize;
constexpr int groundTopY = 568, lowerGroundY = groundTopY + tileSize;
constexpr int groundTileCount = 2 * tilesPerRow, grassTuftCount = 4, hillCount = 2, cloudCount = 10;

// The sky of a run by day (and of every menu); at night it is black.
constexpr std::uint8_t daySkyR = 92, daySkyG = 148, daySkyB = 252;

// The sky, the ground strip with its grass and hills, the ten clouds, and the
// two animation cycles that the run and the secret location share.
struct SceneryState {
    SDL_Rect groundTiles[groundTileCount]{};
    SDL_Rect grassTufts[grassTuftCount]{};
    SDL_Rect hills[hillCount]{};
    std::uint8_t skyR = daySkyR, skyG = daySkyG, skyB = daySkyB;
    bool nightMode = false;
    float cloudSpeedA = 0.0f, cloudSpeedB = 0.0f;  // drawn once at start-up
    float cloudSpeed[cloudCount]{};
    float cloudX[cloudCount]{};
    std::uint8_t playerAnimTick = 0, playerAnimPhase = 0, playerFrame = 0;
    std::uint8_t flowerAnimTick = 0, flowerAnimPhase = 0, flowerFrame = 0;
};

// The two drift speeds, drawn once at start-up as the first two draws after seeding.
void drawCloudSpeeds(SceneryState& scenery);

void layoutWorld(SceneryState& scenery);
void fillSky(const Stage& stage, const SceneryState& scenery);
void setSkyForMode(SceneryState& scenery);  // black at night, blue by day
void drawGrassAndHills(const Stage& stage, const SceneryState& scenery);
void drawGround(const Stage& stage, const SceneryState& scenery);

// The clouds measure themselves by their picture.
void resetClouds(const Stage& stage, SceneryState& scenery);
void driftClouds(const Stage& stage, SceneryState& scenery);
void scatterClouds(const Stage& stage, SceneryState& scenery);

void stepPlayerAnimation(SceneryState& scenery);
void stepFlowerAnimation(SceneryState& scenery);
