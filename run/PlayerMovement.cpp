#include "run/PlayerMovement.h"

#include "core/GameState.h"
#include "core/PadGate.h"

namespace {

constexpr int jumpCeiling = 360;  // a rising jump ends when the bottom edge gets here
constexpr int walkStep = 2;       // pixels a held direction moves besides the momentum
constexpr float topMomentum = 4.0f;
constexpr float momentumDecay = 0.2f;

// The pad's control for each action: up or the south button jumps.
constexpr PadControl padControls[actionCount] = {PadControl::up, PadControl::left, PadControl::down, PadControl::right};

// Either of the action's two bound keys, or the pad's control for it.
bool actionHeld(const GameState& s, const PassInput& input, KeyAction action) {
    return input.key(s.bindings.slots[action]) || input.key(s.bindings.slots[action + actionCount]) ||
           padActs(s, input, padControls[action]) || (action == jumpAction && padActs(s, input, PadControl::south));
}

// Pressing a direction on the ground adds to it what the other direction does
// not hold back; in the air it sets the tier's air speed outright.
void push(const GameState& s, float& toward, float against) {
    toward = s.onGround ? (toward - against) + s.acceleration : static_cast<float>(s.airSpeed);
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

void movePlayer(GameState& s, const PassInput& input) {
    s.jumpHeld = actionHeld(s, input, jumpAction);
    const bool leftHeld = actionHeld(s, input, leftAction);
    s.downHeld = actionHeld(s, input, downAction);
    const bool rightHeld = actionHeld(s, input, rightAction);

    // A direction also steps at once, except while ducking.
    if (leftHeld && !rightHeld) {
        push(s, s.leftMomentum, s.rightMomentum);
        if (!s.ducking) s.playerX -= walkStep;
    } else if (rightHeld && !leftHeld) {
        push(s, s.rightMomentum, s.leftMomentum);
        if (!s.ducking) s.playerX += walkStep;
    }

    // Gravity pulls every frame except while a jump is still rising, also on
    // the ground: the ground contact puts the player back.
    const int size = s.playerSrc.h;
    if (s.jumpHeld && s.jumpAllowed) s.playerY -= s.riseStep;
    if (s.playerY <= jumpCeiling - size || !s.jumpHeld) {
        s.jumpAllowed = false;
        s.playerY += s.fallStep;
    } else if (!s.jumpAllowed) {
        s.playerY += s.fallStep;
    }

    if (!s.ducking) {
        s.playerX -= decay(s.leftMomentum);
        s.playerX += decay(s.rightMomentum);
    }

    // onGround still holds last frame's contact, so a take-off sounds once.
    if (s.jumpHeld && !s.downHeld && s.onGround) playSound(s, s.bigJumpSound ? Sound::jumpb : Sound::jumpsm);
}

void boundsAndGround(GameState& s) {
    const int size = s.playerSrc.h;
    const int standingY = groundTopY - size;  // the bottom edge on the ground
    if (s.playerX <= 0) s.playerX = 0;
    if (s.playerX >= windowWidth - s.playerSrc.w) s.playerX = static_cast<std::int16_t>(windowWidth - s.playerSrc.w);

    if (s.playerY >= standingY && !s.downHeld) {
        s.playerY = static_cast<std::int16_t>(standingY);
        s.secretCountdown = secretCountdownFull;
        s.jumpAllowed = true;
        s.onGround = true;
        s.ducking = false;
    }
    // Ducking sinks half the player below the ground line, where the ground
    // tiles drawn after it hide it.
    if (s.playerY >= standingY && s.downHeld) {
        s.playerY = static_cast<std::int16_t>(standingY + size / 2);
        if (s.jumpHeld && s.secretCountdown > 0) --s.secretCountdown;
        s.leftMomentum = s.rightMomentum = 0.0f;
        s.ducking = true;
    }
    if (s.playerY < standingY) s.onGround = false;
}
