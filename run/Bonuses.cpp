#include "run/Bonuses.h"

#include <cstdlib>

#include "core/GameState.h"
#include "run/Clock.h"

namespace {

// The two rolls of a bonus item, and what each kind is worth.
constexpr int firstRollSides = 15, secondRollSides = 20;
constexpr int itemPoints = 1, bigItemPoints = 3, flowerSeconds = 3;
// A bonus item appears with its corner somewhere in this area, x 7 to 776
// and y 350 to 549.
constexpr int itemAreaX = 7, itemAreaWidth = 770, itemAreaY = 350, itemAreaHeight = 200;
constexpr int hazardSpeed = 3;
constexpr int hazardPenalty = 2;  // points a hit takes

// The two rolls decide the kind: a first roll of 0 is worth three points;
// otherwise a second roll of 0 is the flower with its extra seconds.
bool isBigItem(const GameState& s) {
    return s.itemRollA == 0;
}
bool isFlower(const GameState& s) {
    return s.itemRollA != 0 && s.itemRollB == 0;
}

void applyItemEffect(GameState& s) {
    if (isBigItem(s))
        s.score += bigItemPoints;
    else if (isFlower(s))
        s.secondsLeft += flowerSeconds;
    else
        s.score += itemPoints;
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
    s.hazardCountdown = hazardInterval;
}

// Anywhere in the item's area: x drawn first, then y.
void placeItemAnywhere(GameState& s) {
    s.itemX = static_cast<std::int16_t>(std::rand() % itemAreaWidth + itemAreaX);
    s.itemY = static_cast<std::int16_t>(std::rand() % itemAreaHeight + itemAreaY);
}

}  // namespace

bool touchesPlayer(const GameState& s, int x, int y) {
    // The object's own right and bottom edges count, the player's do not.
    const bool acrossX = x < s.playerX + s.playerSrc.w && s.playerX <= x + itemSize;
    const bool acrossY = y < s.playerY + s.playerSrc.h && s.playerY <= y + itemSize;
    return acrossX && acrossY;
}

void relocateItem(GameState& s) {
    while (touchesPlayer(s, s.itemX, s.itemY)) placeItemAnywhere(s);
}

void rollItem(GameState& s) {
    s.itemRollA = static_cast<std::uint8_t>(std::rand() % firstRollSides);
    s.itemRollB = static_cast<std::uint8_t>(std::rand() % secondRollSides);
    placeItemAnywhere(s);
    relocateItem(s);
    s.itemLifetime = itemLifetimeFull;
}

void placeHazard(GameState& s) {
    s.hazardMovesLeft = std::rand() % 2 != 0;
    s.hazardY = hazardHeights[std::rand() % hazardHeightCount];
    s.hazardCountdown = hazardInterval;
    s.hazardX = s.hazardMovesLeft ? windowWidth : -itemSize;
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
