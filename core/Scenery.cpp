#include "core/Scenery.h"

#include <cstdlib>

#include "core/GameState.h"

namespace {

// The grass tufts stand on the ground, the hills behind them at both ends.
constexpr int tuftStep = 128, tuftShift = 40, tuftY = 552;
constexpr int rightHillX = 720, hillY = 536;
// The clouds: five rows of two, the first row's top here, each row 7 pixels
// below the one above.
constexpr int cloudTopY = 66, cloudRowGap = 7;
// Passes each frame of the animation cycles is held.
constexpr int playerFrameHold = 10, flowerFrameHold = 5;

int cloudWidth(const GameState& s) {
    return picture(s, Picture::clouds)->w;
}

void drawCloud(GameState& s, int i) {
    const int rowY = cloudTopY + (i / 2) * (picture(s, Picture::clouds)->h + cloudRowGap);
    drawPicture(s, Picture::clouds, static_cast<int>(s.cloudX[i]), rowY);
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

void drawCloudSpeeds(GameState& s) {
    const int n = std::rand() % 3 + 2;
    s.cloudSpeedA = static_cast<float>(2.0 / n);
    const int m = std::rand() % 2 + 3;
    s.cloudSpeedB = static_cast<float>(2.0 * (1.0 - 1.0 / m));
}

void layoutWorld(GameState& s) {
    // Two rows of tiles across the width; the lower row comes first so it is
    // drawn first.
    for (int i = 0; i < tilesPerRow; ++i) {
        s.groundTiles[i].x = static_cast<Sint16>(tileSize * i);
        s.groundTiles[i].y = lowerGroundY;
        s.groundTiles[i + tilesPerRow].x = static_cast<Sint16>(tileSize * i);
        s.groundTiles[i + tilesPerRow].y = groundTopY;
    }
    for (int k = 0; k < grassTuftCount; ++k) {
        s.grassTufts[k].x = static_cast<Sint16>(tuftStep * (k + 1) + tuftShift);
        s.grassTufts[k].y = tuftY;
    }
    s.hills[0].x = 0;
    s.hills[1].x = rightHillX;
    s.hills[0].y = s.hills[1].y = hillY;
}

void fillSky(GameState& s) {
    fillScreen(s, s.skyR, s.skyG, s.skyB);
}

void setSkyForMode(GameState& s) {
    if (s.nightMode) {
        s.skyR = s.skyG = s.skyB = 0;
    } else {
        s.skyR = daySkyR;
        s.skyG = daySkyG;
        s.skyB = daySkyB;
    }
}

void drawGrassAndHills(GameState& s) {
    for (const SDL_Rect& r : s.grassTufts) drawPicture(s, Picture::grass, r.x, r.y);
    for (const SDL_Rect& r : s.hills) drawPicture(s, Picture::hill, r.x, r.y);
}

void drawGround(GameState& s) {
    for (const SDL_Rect& r : s.groundTiles) drawPicture(s, Picture::land, r.x, r.y);
}

void resetClouds(GameState& s) {
    // Every cloud starts wholly inside the window; in each row the first
    // cloud is the slower one.
    const int span = windowWidth - cloudWidth(s);
    for (int i = 0; i < cloudCount; ++i) {
        s.cloudSpeed[i] = (i % 2 == 0) ? s.cloudSpeedA : s.cloudSpeedB;
        s.cloudX[i] = static_cast<float>(std::rand() % span);
    }
}

void driftClouds(GameState& s) {
    const float gone = static_cast<float>(-cloudWidth(s));
    for (int i = 0; i < cloudCount; ++i) {
        s.cloudX[i] -= s.cloudSpeed[i];
        if (s.cloudX[i] <= gone) s.cloudX[i] = static_cast<float>(windowWidth);  // back in from the right
        drawCloud(s, i);
    }
}

void scatterClouds(GameState& s) {
    // Drives the clouds apart from the middle until they rest just outside
    // the window on either side.
    const float leftRest = static_cast<float>(-cloudWidth(s));
    const float rightRest = static_cast<float>(windowWidth);
    for (int i = 0; i < cloudCount; ++i) {
        s.cloudSpeed[i] = (s.cloudX[i] > windowWidth / 2) ? -2.0f : 2.0f;
        s.cloudX[i] -= s.cloudSpeed[i];
        if (s.cloudX[i] < leftRest) s.cloudX[i] = leftRest;
        if (s.cloudX[i] > rightRest) s.cloudX[i] = rightRest;
        drawCloud(s, i);
    }
}

void stepPlayerAnimation(GameState& s) {
    stepCycle(s.playerAnimTick, s.playerAnimPhase, s.playerFrame, playerFrameHold);
}

void stepFlowerAnimation(GameState& s) {
    stepCycle(s.flowerAnimTick, s.flowerAnimPhase, s.flowerFrame, flowerFrameHold);
}
