#pragma once

// What each screen keeps from one pass to the next: its slice of GameState.
// The start values stand where the fields are declared.

#include <SDL/SDL.h>

#include <cstdint>

#include "core/GameTexts.h"
#include "core/KeyLatch.h"
#include "core/PlayerTiers.h"
#include "core/SavedFiles.h"
#include "core/Scenery.h"
#include "core/ScreenLayout.h"
#include "core/Window.h"

// The seconds a run's clock starts from.
constexpr std::uint8_t runSeconds = 90;

// Where the pause's selector stands: beside "ПРОДОЛЖИТЬ", or "ВЫХОД В МЕНЮ".
constexpr std::int16_t pauseContinueY = layout::pause::continueY + layout::selectorDrop;
constexpr std::int16_t pauseExitY = layout::pause::exitY + layout::selectorDrop;

// Frames of ducking with the jump key held that lead into the secret location.
constexpr std::uint16_t secretCountdownFull = 250;

// A run's character starts in the middle, its smallest size 4 pixels above
// the ground; the first frame's fall puts it down.
constexpr std::int16_t playerStartX = (windowWidth - smallestSize) / 2;
constexpr std::int16_t playerStartY = groundTopY - 4 - smallestSize;

// The run: the character.
struct PlayerState {
    std::int16_t playerX = playerStartX, playerY = playerStartY;
    SDL_Rect playerSrc{48, 32, smallestSize, smallestSize};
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

// The run: the score, the bonus item and the minus item.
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

// The run: the clock.
struct ClockState {
    std::uint8_t secondsLeft = runSeconds;
    std::uint8_t framesLeftInSecond = 1;
};

// The run: the pause.
struct PauseState {
    bool pauseSoundPlayed = false;
    std::int16_t pauseCursorY = pauseContinueY;
};

// The run: its music.
struct RunState {
    bool runMusicStarted = false;
};

// The controls screen.
struct ControlsState {
    bool awaitingKey = false;
    bool keysIncompleteShown = false;
};

// The result screens and the name entry.
struct ResultState {
    char nameBuffer[nameLength + 1] = "     ";
    std::uint8_t nameCursor = 0;
    std::uint8_t newRecordRank = 1;
    KeyLatch digitLatches[digitKeyCount];
    KeyLatch letterLatches[letterKeyCount];
    KeyLatch backspaceLatch;
    bool endMusicStarted = false;
    bool nothingEnteredShown = false;
    // A name typed on the gamepad: the character chosen for the place at
    // the marker, shown once the pad has been used in this name entry.
    std::uint8_t padChoice = 0;
    bool padTyping = false;
    KeyLatch padUpLatch, padDownLatch, padLeftLatch, padRightLatch;
};

// The secret location.
struct SecretState {
    bool secretFading = true;
    std::uint8_t secretFrameCounter = 0;
    std::uint8_t captionColourTick = 0;
    SDL_Color captionColour{0, 0, 0, 0};
    std::uint8_t typewriterTick = 0;
    std::uint16_t typedLength = 0;
    char revealedMessage[sizeof text::congratulation]{};
    std::int8_t bounceStep = 2;
};
