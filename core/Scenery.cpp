#include "core/Scenery.h"

#include <cstdlib>

#include "core/GameState.h"

namespace {

int cloudWidth(const GameState& s) { return picture(s, Picture::clouds)->w; }

void drawCloud(GameState& s, int i) {
    // Five rows of two clouds, each row 7 pixels below the one above.
    const int rowY = 66 + (i / 2) * (picture(s, Picture::clouds)->h + 7);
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
    for (int i = 0; i < 50; ++i) {
        s.groundTiles[i].x = static_cast<Sint16>(16 * i);
        s.groundTiles[i].y = 584;
        s.groundTiles[i + 50].x = static_cast<Sint16>(16 * i);
        s.groundTiles[i + 50].y = 568;
    }
    for (int k = 0; k < 4; ++k) {
        s.grassTufts[k].x = static_cast<Sint16>(128 * (k + 1) + 40);
        s.grassTufts[k].y = 552;
    }
    s.hills[0].x = 0;
    s.hills[1].x = 720;
    s.hills[0].y = s.hills[1].y = 536;
}

void fillSky(GameState& s) {
    SDL_FillRect(s.screen, nullptr, SDL_MapRGB(s.screen->format, s.skyR, s.skyG, s.skyB));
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
    for (int i = 0; i < 10; ++i) {
        s.cloudSpeed[i] = (i % 2 == 0) ? s.cloudSpeedA : s.cloudSpeedB;
        s.cloudX[i] = static_cast<float>(std::rand() % span);
    }
}

void driftClouds(GameState& s) {
    const float gone = static_cast<float>(-cloudWidth(s));
    for (int i = 0; i < 10; ++i) {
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
    for (int i = 0; i < 10; ++i) {
        s.cloudSpeed[i] = (s.cloudX[i] > 400.0f) ? -2.0f : 2.0f;
        s.cloudX[i] -= s.cloudSpeed[i];
        if (s.cloudX[i] < leftRest) s.cloudX[i] = leftRest;
        if (s.cloudX[i] > rightRest) s.cloudX[i] = rightRest;
        drawCloud(s, i);
    }
}

void stepPlayerAnimation(GameState& s) {
    stepCycle(s.playerAnimTick, s.playerAnimPhase, s.playerFrame, 10);
}

void stepFlowerAnimation(GameState& s) {
    stepCycle(s.flowerAnimTick, s.flowerAnimPhase, s.flowerFrame, 5);
}
