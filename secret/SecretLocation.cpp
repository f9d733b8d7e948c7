#include "secret/SecretLocation.h"

#include <cstdlib>

#include "core/GameTexts.h"
#include "core/Restart.h"

namespace {

// 35 characters in 64 bytes; every letter is two bytes led by 0xD0.
constexpr auto& congratulation = text::congratulation;
constexpr std::uint16_t fullLength = sizeof congratulation;  // with the closing zero
static_assert(fullLength == sizeof SecretState::revealedMessage);
constexpr unsigned char letterLead = 0xD0;
constexpr int stepPasses = 15;

constexpr std::uint8_t greenG = 102;
constexpr Sint16 belowWindow = windowHeight;
constexpr std::int16_t risenPlayerY = 472;
// A row of flowers where the ground's lower row was.
constexpr int flowerCount = 15, firstFlowerX = 40, flowerStep = 50;

bool isLetterLead(char c) {
    return static_cast<unsigned char>(c) == letterLead;
}

// By day every channel walks one step per pass towards dark green; at night
// only green rises, on the passes whose counter is a multiple of three.
void stepSkyTowardsGreen(SceneryState& scenery, const SecretState& secret) {
    if (scenery.nightMode) {
        if (scenery.skyG != greenG && secret.secretFrameCounter % 3 == 0) ++scenery.skyG;
        return;
    }
    if (scenery.skyR != 0) --scenery.skyR;
    if (scenery.skyG != greenG) --scenery.skyG;
    if (scenery.skyB != 0) --scenery.skyB;
}

void drawFlowerRow(const Stage& stage, SceneryState& scenery) {
    stepFlowerAnimation(scenery);
    const Picture frame = Picture(int(Picture::flower) + scenery.flowerFrame);
    for (int i = 0; i < flowerCount; ++i) drawPicture(stage, frame, firstFlowerX + flowerStep * i, lowerGroundY);
}

// The scenery sinks one pixel on every second pass until it is just below the window.
void sinkAndDraw(const Stage& stage, const SecretState& secret, SDL_Rect* pieces, int count, Picture p) {
    for (int i = 0; i < count; ++i) {
        SDL_Rect& r = pieces[i];
        if (r.y != belowWindow && secret.secretFrameCounter % 2 == 0) ++r.y;
        drawPicture(stage, p, r.x, r.y);
    }
}

void fadePass(const Stage& stage, SecretState& secret, SceneryState& scenery, Character& character) {
    stepSkyTowardsGreen(scenery, secret);
    fillSky(stage, scenery);
    if (scenery.skyR == 0 && scenery.skyG == greenG && scenery.skyB == 0) secret.secretFading = false;
    drawFlowerRow(stage, scenery);
    ++secret.secretFrameCounter;
    sinkAndDraw(stage, secret, scenery.grassTufts, grassTuftCount, Picture::grass);
    sinkAndDraw(stage, secret, scenery.hills, hillCount, Picture::hill);
    stepPlayerAnimation(scenery);
    if (character.playerY != risenPlayerY) --character.playerY;
    drawPlayer(stage, character, scenery.playerFrame);
    // Drawn after the character and the flowers, so it covers them until it has sunk.
    sinkAndDraw(stage, secret, scenery.groundTiles, groundTileCount, Picture::land);
    scatterClouds(stage, scenery);
}

void stepCaptionColour(SecretState& secret) {
    if (++secret.captionColourTick < stepPasses) return;
    secret.captionColourTick = 0;
    secret.captionColour.r = Uint8(std::rand() % 256);
    secret.captionColour.g = Uint8(std::rand() % 256);
    secret.captionColour.b = Uint8(std::rand() % 256);
}

// One whole character every 15 passes: a letter's lead byte takes its
// second byte with it. One step past the text's end shows the exit hint.
void stepTypewriter(SecretState& secret) {
    if (++secret.typewriterTick < stepPasses) return;
    if (secret.typedLength < fullLength && isLetterLead(congratulation[secret.typedLength])) ++secret.typedLength;
    secret.typewriterTick = 0;
    if (secret.typedLength != fullLength) ++secret.typedLength;
}

// Never half a letter: a copied lead byte always brings its second byte.
void copyRevealed(SecretState& secret) {
    for (std::uint16_t i = 0; i < secret.typedLength; ++i) {
        secret.revealedMessage[i] = congratulation[i];
        if (isLetterLead(congratulation[i]) && i + 1 < fullLength) {
            ++i;
            secret.revealedMessage[i] = congratulation[i];
        }
    }
}

void bounce(const Stage& stage, SecretState& secret, SceneryState& scenery, Character& character) {
    stepPlayerAnimation(scenery);
    if (character.playerX <= 0) secret.bounceStep = 2;
    if (character.playerX >= windowWidth - character.playerSrc.w) secret.bounceStep = -2;
    character.playerX = std::int16_t(character.playerX + secret.bounceStep);
    drawPlayer(stage, character, scenery.playerFrame);
}

void captionPass(Stage& stage, SecretState& secret, SceneryState& scenery, Character& character) {
    fillSky(stage, scenery);
    stepCaptionColour(secret);
    renderText(stage, stage.texts.caption, stage.bigFont.get(), text::caption, secret.captionColour);
    drawText(stage, stage.texts.caption);
    drawText(stage, stage.texts.latinRow);
    drawText(stage, stage.texts.cyrillicRow);
    drawText(stage, stage.texts.signRow);
    stepTypewriter(secret);
    copyRevealed(secret);
    // With nothing revealed yet the render gives no surface, so nothing shows.
    renderText(stage, stage.texts.message, stage.bigFont.get(), secret.revealedMessage, stage.textColour);
    drawText(stage, stage.texts.message);
    if (secret.typedLength == fullLength) drawText(stage, stage.texts.exitHint);
    bounce(stage, secret, scenery, character);
    drawFlowerRow(stage, scenery);
}

}  // namespace

void prepareSecretLocation(SecretState& secret) {
    const SDL_Color captionColour = secret.captionColour;
    restart(secret);
    secret.captionColour = captionColour;
    secret.bounceStep = (std::rand() % 2 != 0) ? 2 : -2;
}

Screen secretPass(Stage& stage, SecretState& secret, SceneryState& scenery, Character& character, const Asked& asked) {
    if (secret.secretFading)
        fadePass(stage, secret, scenery, character);
    else
        captionPass(stage, secret, scenery, character);
    return asked.confirm ? Screen::mainMenu : Screen::secretLocation;
}
