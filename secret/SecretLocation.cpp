#include "secret/SecretLocation.h"

#include <cstdlib>

#include "core/GameState.h"
#include "core/GameTexts.h"
#include "core/PadGate.h"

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
void stepSkyTowardsGreen(GameState& s) {
    if (s.nightMode) {
        if (s.skyG != greenG && s.secretFrameCounter % 3 == 0) ++s.skyG;
        return;
    }
    if (s.skyR != 0) --s.skyR;
    if (s.skyG != greenG) --s.skyG;
    if (s.skyB != 0) --s.skyB;
}

void drawFlowerRow(GameState& s) {
    stepFlowerAnimation(s);
    const Picture frame = Picture(int(Picture::flower) + s.flowerFrame);
    for (int i = 0; i < flowerCount; ++i) drawPicture(s, frame, firstFlowerX + flowerStep * i, lowerGroundY);
}

// The scenery sinks one pixel on every second pass until it is just below the window.
void sinkAndDraw(GameState& s, SDL_Rect* pieces, int count, Picture p) {
    for (int i = 0; i < count; ++i) {
        SDL_Rect& r = pieces[i];
        if (r.y != belowWindow && s.secretFrameCounter % 2 == 0) ++r.y;
        drawPicture(s, p, r.x, r.y);
    }
}

void fadePass(GameState& s) {
    stepSkyTowardsGreen(s);
    fillSky(s);
    if (s.skyR == 0 && s.skyG == greenG && s.skyB == 0) s.secretFading = false;
    drawFlowerRow(s);
    ++s.secretFrameCounter;
    sinkAndDraw(s, s.grassTufts, grassTuftCount, Picture::grass);
    sinkAndDraw(s, s.hills, hillCount, Picture::hill);
    stepPlayerAnimation(s);
    if (s.playerY != risenPlayerY) --s.playerY;
    drawPlayer(s);
    // Drawn after the character and the flowers, so it covers them until it has sunk.
    sinkAndDraw(s, s.groundTiles, groundTileCount, Picture::land);
    scatterClouds(s);
}

void stepCaptionColour(GameState& s) {
    if (++s.captionColourTick < stepPasses) return;
    s.captionColourTick = 0;
    s.captionColour.r = Uint8(std::rand() % 256);
    s.captionColour.g = Uint8(std::rand() % 256);
    s.captionColour.b = Uint8(std::rand() % 256);
}

// One whole character every 15 passes: a letter's lead byte takes its
// second byte with it. One step past the text's end shows the exit hint.
void stepTypewriter(GameState& s) {
    if (++s.typewriterTick < stepPasses) return;
    if (s.typedLength < fullLength && isLetterLead(congratulation[s.typedLength])) ++s.typedLength;
    s.typewriterTick = 0;
    if (s.typedLength != fullLength) ++s.typedLength;
}

// Never half a letter: a copied lead byte always brings its second byte.
void copyRevealed(GameState& s) {
    for (std::uint16_t i = 0; i < s.typedLength; ++i) {
        s.revealedMessage[i] = congratulation[i];
        if (isLetterLead(congratulation[i]) && i + 1 < fullLength) {
            ++i;
            s.revealedMessage[i] = congratulation[i];
        }
    }
}

void bounce(GameState& s) {
    stepPlayerAnimation(s);
    if (s.playerX <= 0) s.bounceStep = 2;
    if (s.playerX >= windowWidth - s.playerSrc.w) s.bounceStep = -2;
    s.playerX = std::int16_t(s.playerX + s.bounceStep);
    drawPlayer(s);
}

void captionPass(GameState& s) {
    fillSky(s);
    stepCaptionColour(s);
    renderText(s, s.texts.caption, s.bigFont.get(), text::caption, s.captionColour);
    drawText(s, s.texts.caption);
    drawText(s, s.texts.latinRow);
    drawText(s, s.texts.cyrillicRow);
    drawText(s, s.texts.signRow);
    stepTypewriter(s);
    copyRevealed(s);
    // With nothing revealed yet the render gives no surface, so nothing shows.
    renderText(s, s.texts.message, s.bigFont.get(), s.revealedMessage, s.textColour);
    drawText(s, s.texts.message);
    if (s.typedLength == fullLength) drawText(s, s.texts.exitHint);
    bounce(s);
    drawFlowerRow(s);
}

}  // namespace

void secretPass(GameState& s, const PassInput& input) {
    if (s.secretFading)
        fadePass(s);
    else
        captionPass(s);
    if (input.key(SDLK_RETURN) || padReturn(s, input)) s.showing = Screen::mainMenu;
}
