#include "run/RunFrame.h"

#include <cstdlib>
#include <cstring>

#include "core/GameState.h"
#include "run/Bonuses.h"
#include "run/Clock.h"
#include "run/Pause.h"
#include "run/PlayerMovement.h"

namespace {

void resetRunFlags(GameState& s) {
    s.secretCountdown = secretCountdownFull;
    s.runMusicStarted = false;
    s.endMusicStarted = false;
    s.padTyping = false;
    s.tier2SoundPlayed = false;
    s.tier3SoundPlayed = false;
    s.pauseSoundPlayed = false;
}

void resetClock(GameState& s) {
    s.secondsLeft = runSeconds;
    s.framesLeftInSecond = 1;  // the first frame shows 90.0
}

void resetAnimations(GameState& s) {
    s.playerFrame = s.playerAnimTick = s.playerAnimPhase = 0;
    s.flowerFrame = s.flowerAnimTick = s.flowerAnimPhase = 0;
}

// Every visit to the secret location begins the same way.
void resetSecretLocation(GameState& s) {
    s.captionColourTick = 0;
    s.bounceStep = (std::rand() % 2 != 0) ? 2 : -2;
    s.typedLength = 0;
    std::memset(s.revealedMessage, 0, sizeof s.revealedMessage);
}

void placePlayer(GameState& s) {
    s.playerX = playerStartX;
    s.playerY = playerStartY;
}

}  // namespace

void startRun(GameState& s) {
    s.phase = RunPhase::playing;
    resetClouds(s);
    resetRunFlags(s);
    resetClock(s);
    resetAnimations(s);
    resetSecretLocation(s);
    s.leftMomentum = s.rightMomentum = 0.0f;
    s.typewriterTick = 0;
    setSkyForMode(s);
    s.secretFading = true;
    layoutWorld(s);
    s.secretFrameCounter = 0;
    s.pauseCursorY = pauseContinueY;
    placeHazard(s);
    s.hazardActive = false;
    s.score = 0;
    updateScoreText(s);
    applyTier(s, 1);
    placePlayer(s);
    rollItem(s);
    s.showing = Screen::run;
}

void runFrame(GameState& s, const PassInput& input) {
    if (!s.runMusicStarted) {
        playMusic(s, Track::main, -1);
        s.runMusicStarted = true;
    }

    if (s.paused()) drawPauseOverlay(s);
    if (!s.runOver()) pauseInput(s, input);
    if (s.paused()) return;

    fillSky(s);
    drawHud(s);
    drawGrassAndHills(s);
    // The player is drawn before it moves, so the picture is a frame behind;
    // the ground drawn after it hides the lower half of a ducking player.
    if (!s.nameEntryActive()) {
        stepPlayerAnimation(s);
        drawPlayer(s);
    }
    drawGround(s);
    if (!s.nameEntryActive()) driftClouds(s);

    // Once the time is up the clock, the bonuses and the player's keys stand still.
    if (!s.runOver()) {
        clockStep(s);
        itemStep(s);
        hazardStep(s);
        movePlayer(s, input);
    }
    boundsAndGround(s);

    if (s.secondsLeft == 0 && s.framesLeftInSecond == 0) timeOverStep(s);
    if (s.secretCountdown == 0 && !s.runOver()) s.showing = Screen::secretLocation;
}
