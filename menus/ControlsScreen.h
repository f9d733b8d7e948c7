#pragma once

#include <SDL/SDL.h>

#include <cstdint>
#include "core/PassInput.h"

struct GameState;

// The short text shown for a bound key: "*" for an empty slot, "?" for a
// code the game cannot bind.
const char* keyName(std::uint16_t code);

// Start-up: the four labels, the eight key names, the controls message.
void makeControlsTexts(GameState& s);

// Up (-1) or Down (+1) over the eight slots and "НАЗАД"; false at either end
// and while a key is awaited.
bool controlsUpDown(GameState& s, int step);

void captureKey(GameState& s, const PassInput& input);
void controlsReturn(GameState& s);
void drawControls(GameState& s);
