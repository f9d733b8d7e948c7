/*
 * Maps a score to one of three character sizes, keeps each size's movement constants, and draws
 * the character's current frame.
 */
#include "core/PlayerTiers.h"

#include "core/Stage.h"

// Row 0 belongs to tier 1, so a tier's row is its number minus one.
const PlayerTier playerTiers[3] = {
    {{48, 32, smallestSize, smallestSize}, 0.4f, 3, 6, 7, false},
    {{48, 0, 32, 32}, 0.225f, 2, 5, 6, true},
    {{0, 0, 48, 48}, 0.205f, 1, 4, 5, true},
};

int tierForScore(unsigned score) {
    return score >= tier3Score ? 3 : (score >= tier2Score ? 2 : 1);
}

void drawPlayer(const Stage& stage, const Character& character, std::uint8_t frame) {
    const auto picture = static_cast<Picture>(static_cast<int>(Picture::player) + frame);
    drawPicturePart(stage, picture, character.playerSrc, character.playerX, character.playerY);
}
