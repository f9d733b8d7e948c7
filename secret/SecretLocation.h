#pragma once

#include <SDL/SDL.h>

#include <cstdint>

struct GameState;

struct SecretState {
    bool secretFading = true;
    std::uint8_t secretFrameCounter = 0;
    std::uint8_t captionColourTick = 0;
    SDL_Color captionColour{0, 0, 0, 0};
    std::uint8_t typewriterTick = 0;
    std::uint16_t typedLength = 0;
    char revealedMessage[65]{};
    std::int8_t bounceStep = 2;
};

// One pass of the secret location: the fade, then the caption phase.
void secretPass(GameState& s, const Uint8* keys);
