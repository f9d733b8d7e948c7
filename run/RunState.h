#pragma once

// What a run keeps from one pass to the next: the character and how it
// moves, the score with the bonus item and the minus item, the clock, the
// pause, and its music. The start values stand where the fields are
// declared; every run starts from them again (startRun).

#include <SDL/SDL.h>

#include <cstdint>

#include "core/PlayerTiers.h"
#include "core/ScreenLayout.h"
#include "core/Window.h"

// The seconds a run's clock starts from.
constexpr std::uint8_t runSeconds = 90;

// Where the pause's selector stands: beside "ПРОДОЛЖИТЬ", or "ВЫХОД В МЕНЮ".
constexpr std::int16_t pauseContinueY = layout::pause::continueY + layout::selectorDrop;
constexpr std::int16_t pauseExitY = layout::pause::exitY + layout::selectorDrop;

// Frames of ducking with the jump key held that lead into the secret location.
constexpr std::uint16_t secretCountdownFull = 250;

// How the character moves: the momentum, its size's movement constants, the
// ground contact, the actions held, and the countdown into the secret
// location.
struct MovementState {
    float leftMomentum = 0.0f, rightMomentum = 0.0f;
    float acceleration = 0.4f;
    std::uint8_t airSpeed = 3;
    std::uint8_t riseStep = 6, fallStep = 7;
    bool bigJumpSound = false;
    bool onGround = true;
    bool jumpAllowed = true;
    bool ducking = false;
    std::uint16_t secretCountdown = secretCountdownFull;
    bool jumpHeld = false, downHeld = false;
};

// The bonus item and the minus item are both this wide and high.
constexpr int itemSize = 16;
// Passes a bonus item stays before another takes its place.
constexpr std::uint8_t itemLifetimeFull = 175;
// Passes from one launch of the minus item to the next, and the heights it flies at.
constexpr std::uint16_t hazardInterval = 400;
constexpr int hazardHeightCount = 4;
constexpr std::int16_t hazardHeights[hazardHeightCount] = {548, 532, 516, 500};

// The score, the bonus item and the minus item.
struct BonusState {
    std::uint16_t score = 0;
    std::int16_t itemX = 0, itemY = 0;
    std::uint8_t itemRollA = 0, itemRollB = 0;
    std::uint8_t itemLifetime = itemLifetimeFull;
    bool tier2SoundPlayed = false, tier3SoundPlayed = false;
    std::int32_t hazardX = windowWidth;
    std::int16_t hazardY = hazardHeights[0];
    bool hazardActive = false;
    bool hazardMovesLeft = false;
    std::uint16_t hazardCountdown = hazardInterval;
};

struct ClockState {
    std::uint8_t secondsLeft = runSeconds;
    std::uint8_t framesLeftInSecond = 1;  // the first frame shows 90.0
};

struct PauseState {
    bool pauseSoundPlayed = false;
    std::int16_t pauseCursorY = pauseContinueY;
};

struct RunState : Character, MovementState, BonusState, ClockState, PauseState {
    bool runMusicStarted = false;
    std::uint8_t newRecordRank = 1;  // the records row the score takes once the time is up
};
