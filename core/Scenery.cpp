#include "core/Scenery.h"

#include <cstdlib>

#include "core/Stage.h"

namespace {

// The grass tufts stand on the ground, the hills behind them at both ends.
constexpr int tuftStep = 128, tuftShift = 40, tuftY = 552;
constexpr int rightHillX = 720, hillY = 536;
// The clouds: five rows of two, the first row's top here, each row 7 pixels
// below the one above.
constexpr int cloudTopY = 66, cloudRowGap = 7;
// Passes each frame of the animation cycles is held.
constexpr int playerFrameHold = 10, flowerFrameHold = 5;

int cloudWidth(const Stage& stage) {
    return picture(stage, Picture::clouds)->w;
}

void drawCloud(const Stage& stage, const SceneryState& scenery, int i) {
    const int rowY = cloudTopY + (i / 2) * (picture(stage, Picture::clouds)->h + cloudRowGap);
    drawPicture(stage, Picture::clouds, static_cast<int>(scenery.cloudX[i]), rowY);
}

// Both animation cycles show the frames 0, 1, 2, 1, each held for `hold`
// steps; the counters tick before the caller draws.
void stepCycle(std::uint8_t& tick, std::uint8_t& phase, std::uint8_t& frame, int hold) {
    if (++tick != hold) return;
    tick = 0;
    ++phase;
    if (phase == 4) phase = 0;
    frame = (phase == 2) ? 2 : (phase == 0 ? 0 : 1);
}

}  // namespace

void drawCloudSpeeds(SceneryState& scenery) {
    const int n = std::rand() % 3 + 2;
    scenery.cloudSpeedA = static_cast<float>(2.0 / n);
    const int m = std::rand() % 2 + 3;
    scenery.cloudSpeedB = static_cast<float>(2.0 * (1.0 - 1.0 / m));
}

void layoutWorld(SceneryState& scenery) {
    // Two rows of tiles across the width; the lower row comes first so it is
    // drawn first.
    for (int i = 0; i < tilesPerRow; ++i) {
        scenery.groundTiles[i].x = static_cast<Sint16>(tileSize * i);
        scenery.groundTiles[i].y = lowerGroundY;
        scenery.groundTiles[i + tilesPerRow].x = static_cast<Sint16>(tileSize * i);
        scenery.groundTiles[i + tilesPerRow].y = groundTopY;
    }
    for (int k = 0; k < grassTuftCount; ++k) {
        scenery.grassTufts[k].x = static_cast<Sint16>(tuftStep * (k + 1) + tuftShift);
        scenery.grassTufts[k].y = tuftY;
    }
    scenery.hills[0].x = 0;
    scenery.hills[1].x = rightHillX;
    scenery.hills[0].y = scenery.hills[1].y = hillY;
}

void fillSky(const Stage& stage, const SceneryState& scenery) {
    fillScreen(stage, scenery.skyR, scenery.skyG, scenery.skyB);
}

void setSkyForMode(SceneryState& scenery) {
    if (scenery.nightMode) {
        scenery.skyR = scenery.skyG = scenery.skyB = 0;
    } else {
        scenery.skyR = daySkyR;
        scenery.skyG = daySkyG;
        scenery.skyB = daySkyB;
    }
}

void drawGrassAndHills(const Stage& stage, const SceneryState& scenery) {
    for (const SDL_Rect& r : scenery.grassTufts) drawPicture(stage, Picture::grass, r.x, r.y);
    for (const SDL_Rect& r : scenery.hills) drawPicture(stage, Picture::hill, r.x, r.y);
}

void drawGround(const Stage& stage, const SceneryState& scenery) {
    for (const SDL_Rect& r : scenery.groundTiles) drawPicture(stage, Picture::land, r.x, r.y);
}

void resetClouds(const Stage& stage, SceneryState& scenery) {
    // Every cloud starts wholly inside the window; in each row the first
    // cloud is the slower one.
    const int span = windowWidth - cloudWidth(stage);
    for (int i = 0; i < cloudCount; ++i) {
        scenery.cloudSpeed[i] = (i % 2 == 0) ? scenery.cloudSpeedA : scenery.cloudSpeedB;
        scenery.cloudX[i] = static_cast<float>(std::rand() % span);
    }
}

void driftClouds(const Stage& stage, SceneryState& scenery) {
    const float gone = static_cast<float>(-cloudWidth(stage));
    for (int i = 0; i < cloudCount; ++i) {
        scenery.cloudX[i] -= scenery.cloudSpeed[i];
        if (scenery.cloudX[i] <= gone) scenery.cloudX[i] = static_cast<float>(windowWidth);  // back in from the right
        drawCloud(stage, scenery, i);
    }
}

void scatterClouds(const Stage& stage, SceneryState& scenery) {
    // Drives the clouds apart from the middle until they rest just outside
    // the window on either side.
    const float leftRest = static_cast<float>(-cloudWidth(stage));
    const float rightRest = static_cast<float>(windowWidth);
    for (int i = 0; i < cloudCount; ++i) {
        scenery.cloudSpeed[i] = (scenery.cloudX[i] > windowWidth / 2) ? -2.0f : 2.0f;
        scenery.cloudX[i] -= scenery.cloudSpeed[i];
        if (scenery.cloudX[i] < leftRest) scenery.cloudX[i] = leftRest;
        if (scenery.cloudX[i] > rightRest) scenery.cloudX[i] = rightRest;
        drawCloud(stage, scenery, i);
    }
}

void stepPlayerAnimation(SceneryState& scenery) {
    stepCycle(scenery.playerAnimTick, scenery.playerAnimPhase, scenery.playerFrame, playerFrameHold);
}

void stepFlowerAnimation(SceneryState& scenery) {
    stepCycle(scenery.flowerAnimTick, scenery.flowerAnimPhase, scenery.flowerFrame, flowerFrameHold);
}
