#include "run/Bonuses.h"

#include <cstdlib>

#include "core/GameState.h"
#include "run/Clock.h"

namespace {

constexpr std::uint8_t itemLife = 175;
constexpr std::uint16_t launchInterval = 400;
constexpr int hazardSpeed = 3;
constexpr int hazardPenalty = 2;  // points a hit takes
constexpr std::int16_t hazardHeights[4] = {548, 532, 516, 500};

// The two rolls decide the kind: a first roll of 0 is worth three points;
// otherwise a second roll of 0 is the flower with its extra seconds.
bool isBigItem(const GameState& s) { return s.itemRollA == 0; }
bool isFlower(const GameState& s) { return s.itemRollA != 0 && s.itemRollB == 0; }

void applyItemEffect(GameState& s) {
    if (isBigItem(s))
        s.score += 3;
    else if (isFlower(s))
        s.secondsLeft += 3;
    else
        s.score += 1;
}

// Growing sounds once per threshold until a hit takes the score back below it.
void growIfEarned(GameState& s) {
    if (s.score >= tier2Score && s.score < tier3Score) {
        if (!s.tier2SoundPlayed) playSound(s, Sound::powerup);
        s.tier2SoundPlayed = true;
        applyTier(s, 2);
    } else if (s.score >= tier3Score) {
        if (!s.tier3SoundPlayed) playSound(s, Sound::powerup);
        s.tier3SoundPlayed = true;
        applyTier(s, 3);
    }
}

void collectItem(GameState& s) {
    applyItemEffect(s);
    growIfEarned(s);
    // The sound follows the second roll alone, so a big item can sound like a flower.
    playSound(s, s.itemRollB != 0 ? Sound::coin : Sound::flowerup);
    updateScoreText(s);
    rollItem(s);
}

void drawItem(GameState& s) {
    Picture p = Picture::mushroom;
    if (isBigItem(s))
        p = Picture::mushroom2;
    else if (isFlower(s))
        p = static_cast<Picture>(static_cast<int>(Picture::flower) + s.flowerFrame);
    drawPicture(s, p, s.itemX, s.itemY);
}

// Where a hit from at or above `threshold` lands: one or two points below it.
bool justBelow(unsigned score, unsigned threshold) {
    return score < threshold && score + hazardPenalty >= threshold;
}

void hitByHazard(GameState& s) {
    s.hazardActive = false;
    s.hazardX = windowWidth;
    playSound(s, Sound::powerdown);
    if (s.score <= 1) {
        s.score = 0;
        applyTier(s, 1);
    } else {
        s.score -= hazardPenalty;
        // Just below a threshold again: growing back sounds once more.
        if (justBelow(s.score, tier2Score)) s.tier2SoundPlayed = false;
        if (justBelow(s.score, tier3Score)) s.tier3SoundPlayed = false;
        applyTier(s, tierForScore(s.score));
    }
    updateScoreText(s);
    s.hazardCountdown = launchInterval;
}

}  // namespace

bool touchesPlayer(const GameState& s, int x, int y) {
    // The object's own right and bottom edges count, the player's do not.
    return x < s.playerX + s.playerSrc.w && s.playerX <= x + 16 &&
           y < s.playerY + s.playerSrc.h && s.playerY <= y + 16;
}

void relocateItem(GameState& s) {
    while (touchesPlayer(s, s.itemX, s.itemY)) {
        s.itemX = static_cast<std::int16_t>(std::rand() % 770 + 7);
        s.itemY = static_cast<std::int16_t>(std::rand() % 200 + 350);
    }
}

void rollItem(GameState& s) {
    s.itemRollA = static_cast<std::uint8_t>(std::rand() % 15);
    s.itemRollB = static_cast<std::uint8_t>(std::rand() % 20);
    s.itemX = static_cast<std::int16_t>(std::rand() % 770 + 7);
    s.itemY = static_cast<std::int16_t>(std::rand() % 200 + 350);
    relocateItem(s);
    s.itemLifetime = itemLife;
}

void placeHazard(GameState& s) {
    s.hazardMovesLeft = std::rand() % 2 != 0;
    s.hazardY = hazardHeights[std::rand() % 4];
    s.hazardCountdown = launchInterval;
    s.hazardX = s.hazardMovesLeft ? windowWidth : -16;
}

void itemStep(GameState& s) {
    // An item that times out moves away before the player can reach it.
    if (s.itemLifetime == 0 || --s.itemLifetime == 0) rollItem(s);
    if (touchesPlayer(s, s.itemX, s.itemY)) collectItem(s);
    stepFlowerAnimation(s);
    drawItem(s);
}

void hazardStep(GameState& s) {
    if (s.hazardCountdown == 0 || --s.hazardCountdown == 0) {
        placeHazard(s);
        s.hazardActive = true;
    }
    if (s.hazardActive) s.hazardX += s.hazardMovesLeft ? -hazardSpeed : hazardSpeed;
    // A waiting hazard is drawn and touches too, just outside the window.
    drawPicture(s, Picture::mushroom3, s.hazardX, s.hazardY);
    if (touchesPlayer(s, s.hazardX, s.hazardY)) hitByHazard(s);
}
