#include "run/Bonuses.h"

#include <cstdlib>

#include "run/Clock.h"
#include "run/PlayerMovement.h"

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
bool isBigItem(const BonusState& bonus) {
    return bonus.itemRollA == 0;
}
bool isFlower(const BonusState& bonus) {
    return bonus.itemRollA != 0 && bonus.itemRollB == 0;
}

void applyItemEffect(RunState& run) {
    if (isBigItem(run))
        run.score += bigItemPoints;
    else if (isFlower(run))
        run.secondsLeft += flowerSeconds;
    else
        run.score += itemPoints;
}

// Growing sounds once per threshold until a hit takes the score back below it.
void growIfEarned(Stage& stage, RunState& run) {
    if (run.score >= tier2Score && run.score < tier3Score) {
        if (!run.tier2SoundPlayed) playSound(stage, Sound::powerup);
        run.tier2SoundPlayed = true;
        applyTier(run, 2);
    } else if (run.score >= tier3Score) {
        if (!run.tier3SoundPlayed) playSound(stage, Sound::powerup);
        run.tier3SoundPlayed = true;
        applyTier(run, 3);
    }
}

void collectItem(Stage& stage, RunState& run) {
    applyItemEffect(run);
    growIfEarned(stage, run);
    // The sound follows the second roll alone, so a big item can sound like a flower.
    playSound(stage, run.itemRollB != 0 ? Sound::coin : Sound::flowerup);
    updateScoreText(stage, run.score);
    rollItem(run);
}

void drawItem(const Stage& stage, const BonusState& bonus, std::uint8_t flowerFrame) {
    Picture p = Picture::mushroom;
    if (isBigItem(bonus))
        p = Picture::mushroom2;
    else if (isFlower(bonus))
        p = static_cast<Picture>(static_cast<int>(Picture::flower) + flowerFrame);
    drawPicture(stage, p, bonus.itemX, bonus.itemY);
}

// Where a hit from at or above `threshold` lands: one or two points below it.
bool justBelow(unsigned score, unsigned threshold) {
    return score < threshold && score + hazardPenalty >= threshold;
}

void hitByHazard(Stage& stage, RunState& run) {
    run.hazardActive = false;
    run.hazardX = windowWidth;
    playSound(stage, Sound::powerdown);
    if (run.score <= 1) {
        run.score = 0;
        applyTier(run, 1);
    } else {
        run.score -= hazardPenalty;
        // Just below a threshold again: growing back sounds once more.
        if (justBelow(run.score, tier2Score)) run.tier2SoundPlayed = false;
        if (justBelow(run.score, tier3Score)) run.tier3SoundPlayed = false;
        applyTier(run, tierForScore(run.score));
    }
    updateScoreText(stage, run.score);
    run.hazardCountdown = hazardInterval;
}

// Anywhere in the item's area: x drawn first, then y.
void placeItemAnywhere(BonusState& bonus) {
    bonus.itemX = static_cast<std::int16_t>(std::rand() % itemAreaWidth + itemAreaX);
    bonus.itemY = static_cast<std::int16_t>(std::rand() % itemAreaHeight + itemAreaY);
}

}  // namespace

bool touchesPlayer(const Character& character, int x, int y) {
    // The object's own right and bottom edges count, the player's do not.
    const bool acrossX = x < character.playerX + character.playerSrc.w && character.playerX <= x + itemSize;
    const bool acrossY = y < character.playerY + character.playerSrc.h && character.playerY <= y + itemSize;
    return acrossX && acrossY;
}

void relocateItem(RunState& run) {
    while (touchesPlayer(run, run.itemX, run.itemY)) placeItemAnywhere(run);
}

void rollItem(RunState& run) {
    run.itemRollA = static_cast<std::uint8_t>(std::rand() % firstRollSides);
    run.itemRollB = static_cast<std::uint8_t>(std::rand() % secondRollSides);
    placeItemAnywhere(run);
    relocateItem(run);
    run.itemLifetime = itemLifetimeFull;
}

void placeHazard(BonusState& bonus) {
    bonus.hazardMovesLeft = std::rand() % 2 != 0;
    bonus.hazardY = hazardHeights[std::rand() % hazardHeightCount];
    bonus.hazardCountdown = hazardInterval;
    bonus.hazardX = bonus.hazardMovesLeft ? windowWidth : -itemSize;
}

void itemStep(Stage& stage, RunState& run, SceneryState& scenery) {
    // An item that times out moves away before the player can reach it.
    if (run.itemLifetime == 0 || --run.itemLifetime == 0) rollItem(run);
    if (touchesPlayer(run, run.itemX, run.itemY)) collectItem(stage, run);
    stepFlowerAnimation(scenery);
    drawItem(stage, run, scenery.flowerFrame);
}

void hazardStep(Stage& stage, RunState& run) {
    if (run.hazardCountdown == 0 || --run.hazardCountdown == 0) {
        placeHazard(run);
        run.hazardActive = true;
    }
    if (run.hazardActive) run.hazardX += run.hazardMovesLeft ? -hazardSpeed : hazardSpeed;
    // A waiting hazard is drawn and touches too, just outside the window.
    drawPicture(stage, Picture::mushroom3, run.hazardX, run.hazardY);
    if (touchesPlayer(run, run.hazardX, run.hazardY)) hitByHazard(stage, run);
}
