#include "run/RunFrame.h"

#include "core/Restart.h"
#include "run/Bonuses.h"
#include "run/Clock.h"
#include "run/Pause.h"
#include "run/PlayerMovement.h"

namespace {

void resetAnimations(SceneryState& scenery) {
    scenery.playerFrame = scenery.playerAnimTick = scenery.playerAnimPhase = 0;
    scenery.flowerFrame = scenery.flowerAnimTick = scenery.flowerAnimPhase = 0;
}

}  // namespace

// The character keeps its ground contact, its ducking and the actions last
// held from the run before; the first frame's ground contact settles them.
void startRun(Stage& stage, RunState& run, SceneryState& scenery, RunPhase& phase,
              const std::function<void()>& prepareSecretLocation) {
    phase = RunPhase::playing;
    resetClouds(stage, scenery);
    run.secretCountdown = secretCountdownFull;
    run.runMusicStarted = false;
    restart<ClockState>(run);
    resetAnimations(scenery);
    prepareSecretLocation();
    run.leftMomentum = run.rightMomentum = 0.0f;
    setSkyForMode(scenery);
    layoutWorld(scenery);
    restart<PauseState>(run);
    restart<BonusState>(run);
    placeHazard(run);
    updateScoreText(stage, run.score);
    restart<Character>(run);  // in the middle, its smallest size
    applyTier(run, 1);
    rollItem(run);
}

Screen runFrame(Stage& stage, RunState& run, SceneryState& scenery, RunPhase& phase, const SavedState& saved,
                const Asked& asked) {
    if (!run.runMusicStarted) {
        playMusic(stage, Track::main, -1);
        run.runMusicStarted = true;
    }

    if (phase == RunPhase::paused) drawPauseOverlay(stage);
    if (!runOver(phase)) {
        const Screen next = pauseInput(stage, run, phase, asked);
        if (phase == RunPhase::paused) return next;
    }

    fillSky(stage, scenery);
    drawHud(stage);
    drawGrassAndHills(stage, scenery);
    // The player is drawn before it moves, so the picture is a frame behind;
    // the ground drawn after it hides the lower half of a ducking player.
    if (phase != RunPhase::nameEntry) {
        stepPlayerAnimation(scenery);
        drawPlayer(stage, run, scenery.playerFrame);
    }
    drawGround(stage, scenery);
    if (phase != RunPhase::nameEntry) driftClouds(stage, scenery);

    // Once the time is up the clock, the bonuses and the player's keys stand still.
    if (!runOver(phase)) {
        clockStep(stage, run);
        itemStep(stage, run, scenery);
        hazardStep(stage, run);
        movePlayer(stage, run, saved.bindings, asked.on({Screen::run, phase}));
    }
    boundsAndGround(run);

    if (run.secondsLeft == 0 && run.framesLeftInSecond == 0) timeOverStep(stage, run, phase, saved.records);
    if (run.secretCountdown == 0 && !runOver(phase)) return Screen::secretLocation;
    return Screen::run;
}
