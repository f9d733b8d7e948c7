#pragma once

// What the secret location keeps from one pass to the next. Every run makes
// it ready afresh (prepareSecretLocation), so that every visit begins the
// same way; the caption's colour alone carries over from one visit to the
// next. The start values stand where the fields are declared.

#include <SDL/SDL.h>

#include <cstdint>

#include "core/GameTexts.h"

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
