#include "core/PlayerTiers.h"

#include "core/GameState.h"

const PlayerTier playerTiers[3] = {
    {{48, 32, smallestSize, smallestSize}, 0.4f, 3, 6, 7, false},
    {{48, 0, 32, 32}, 0.225f, 2, 5, 6, true},
    {{0, 0, 48, 48}, 0.205f, 1, 4, 5, true},
};

void applyTier(GameState& s, int n) {
    const PlayerTier& t = playerTiers[n - 1];
    s.playerSrc = t.src;
    s.acceleration = t.acceleration;
    s.airSpeed = t.airSpeed;
    s.riseStep = t.riseStep;
    s.fallStep = t.fallStep;
    s.bigJumpSound = t.bigJumpSound;
}

int tierForScore(unsigned score) {
    return score >= tier3Score ? 3 : (score >= tier2Score ? 2 : 1);
}

void drawPlayer(GameState& s) {
    const auto frame = static_cast<Picture>(static_cast<int>(Picture::player) + s.playerFrame);
    drawPicturePart(s, frame, s.playerSrc, s.playerX, s.playerY);
}
