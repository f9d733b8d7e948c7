#pragma once

// Checks of what a pass left on the screen: a text or a picture at its place.

#include <gtest/gtest.h>

#include <SDL/SDL.h>

#include <cstdint>
#include <string>

#include "app/GameState.h"

// A colour as the failure messages show it, 0xRRGGBB. (A failure message
// takes each part into a stream of its own, so std::hex would not carry over.)
std::string hex(std::uint32_t rgb);

// The screen shows `text` rendered in `font` and `colour` with its top-left
// corner at (x, y): inside the text's box, exactly the pixels the font sets
// have that colour.
::testing::AssertionResult showsText(GameState& s, TTF_Font* font, const char* text, SDL_Color colour, int x, int y);

// The same in bigFont and white, the colour of nearly every text.
::testing::AssertionResult showsText(GameState& s, const char* text, int x, int y);

// Every opaque pixel of the picture's `src` rectangle stands on the screen
// with its top-left corner at (x, y).
::testing::AssertionResult showsPicture(GameState& s, Picture p, SDL_Rect src, int x, int y);

// The whole picture at (x, y).
::testing::AssertionResult showsPicture(GameState& s, Picture p, int x, int y);
