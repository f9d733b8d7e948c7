#include "run/PlayerMovement.h"

namespace {

constexpr int jumpCeiling = 360;  // a rising jump ends when the bottom edge gets here
constexpr int walkStep = 2;       // pixels a held direction moves besides the momentum
constexpr float topMomentum = 4.0f;
constexpr float momentumDecay = 0.2f;

// The pad's control for each action: up or the south button jumps.
constexpr PadControl padControls[actionCount] = {PadControl::up, PadControl::left, PadControl::down, PadControl::right};

// Either of the action's two bound keys, or the pad's control for it.
bool actionHeld(const KeyBindings& bindings, const Asked& asked, KeyAction action) {
    return asked.key(bindings.slots[action]) || asked.key(bindings.slots[action + actionCount]) ||
           asked.padActs(padControls[action]) || (action == jumpAction && asked.padActs(PadControl::south));
}

// Pressing a direction on the ground adds to it what the other direction does
// not hold back; in the air it sets the tier's air speed outright.
void push(const MovementState& movement, float& toward, float against) {
    toward = movement.onGround ? (toward - against) + movement.acceleration : static_cast<float>(movement.airSpeed);
    if (toward >= topMomentum) toward = topMomentum;
}

// Momentum wears off by 0.2 a frame and never turns negative; what is left
// moves the player by its whole pixels.
int decay(float& momentum) {
    if (momentum > 0.0f) momentum -= momentumDecay;
    if (momentum <= 0.0f) momentum = 0.0f;
    return static_cast<int>(momentum);
}

}  // namespace

void applyTier(RunState& run, int n) {
    const PlayerTier& t = playerTiers[n - 1];
    run.playerSrc = t.src;
    run.acceleration = t.acceleration;
    run.airSpeed = t.airSpeed;
    run.riseStep = t.riseStep;
    run.fallStep = t.fallStep;
    run.bigJumpSound = t.bigJumpSound;
}

void movePlayer(Stage& stage, RunState& run, const KeyBindings& bindings, const Asked& asked) {
    run.jumpHeld = actionHeld(bindings, asked, jumpAction);
    const bool leftHeld = actionHeld(bindings, asked, leftAction);
    run.downHeld = actionHeld(bindings, asked, downAction);
    const bool rightHeld = actionHeld(bindings, asked, rightAction);

    // A direction also steps at once, except while ducking.
    if (leftHeld && !rightHeld) {
        push(run, run.leftMomentum, run.rightMomentum);
        if (!run.ducking) run.playerX -= walkStep;
    } else if (rightHeld && !leftHeld) {
        push(run, run.rightMomentum, run.leftMomentum);
        if (!run.ducking) run.playerX += walkStep;
    }

    // Gravity pulls every frame except while a jump is still rising, also on
    // the ground: the ground contact puts the player back.
    const int size = run.playerSrc.h;
    if (run.jumpHeld && run.jumpAllowed) run.playerY -= run.riseStep;
    if (run.playerY <= jumpCeiling - size || !run.jumpHeld) {
        run.jumpAllowed = false;
        run.playerY += run.fallStep;
    } else if (!run.jumpAllowed) {
        run.playerY += run.fallStep;
    }

    if (!run.ducking) {
        run.playerX -= decay(run.leftMomentum);
        run.playerX += decay(run.rightMomentum);
    }

    // onGround still holds last frame's contact, so a take-off sounds once.
    if (run.jumpHeld && !run.downHeld && run.onGround)
        playSound(stage, run.bigJumpSound ? Sound::jumpb : Sound::jumpsm);
}

void boundsAndGround(RunState& run) {
    const int size = run.playerSrc.h;
    const int standingY = groundTopY - size;  // the bottom edge on the ground
    if (run.playerX <= 0) run.playerX = 0;
    if (run.playerX >= windowWidth - run.playerSrc.w)
        run.playerX = static_cast<std::int16_t>(windowWidth - run.playerSrc.w);

    if (run.playerY >= standingY && !run.downHeld) {
        run.playerY = static_cast<std::int16_t>(standingY);
        run.secretCountdown = secretCountdownFull;
        run.jumpAllowed = true;
        run.onGround = true;
        run.ducking = false;
    }
    // Ducking sinks half the player below the ground line, where the ground
    // tiles drawn after it hide it.
    if (run.playerY >= standingY && run.downHeld) {
        run.playerY = static_cast<std::int16_t>(standingY + size / 2);
        if (run.jumpHeld && run.secretCountdown > 0) --run.secretCountdown;
        run.leftMomentum = run.rightMomentum = 0.0f;
        run.ducking = true;
    }
    if (run.playerY < standingY) run.onGround = false;
}
