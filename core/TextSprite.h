#pragma once

#include <SDL/SDL.h>
#include <SDL/SDL_ttf.h>

#include "core/Handles.h"

struct Stage;

// A text rendered solid in one colour, with the top-left corner at which it
// is drawn. Only x and y of `pos` are used. The sprite owns its surface.
struct TextSprite {
    SurfaceHandle surface;
    SDL_Rect pos{};
};

// Frees the sprite's old surface and renders `text` (UTF-8) in its place;
// the position is kept. With drawing off the sprite is left without a
// surface: it shows nothing, rather than an old text, until it is rendered
// again with drawing on. No rule reads a text's surface.
void renderText(const Stage& stage, TextSprite& sprite, TTF_Font* font, const char* text, SDL_Color colour);

// Sets the position and renders, for sprites made once at start-up.
void makeText(const Stage& stage, TextSprite& sprite, TTF_Font* font, const char* text, SDL_Color colour, int x, int y);

// Blits the sprite at its position on the screen; a sprite that failed to
// render draws nothing, and so does any sprite with drawing off.
void drawText(const Stage& stage, const TextSprite& sprite);

// Renders, blits at (x, y) and frees at once: the texts that change every
// pass (the time, the volume numbers, the typed name). Nothing with drawing off.
void drawTransientText(const Stage& stage, TTF_Font* font, const char* text, SDL_Color colour, int x, int y);
