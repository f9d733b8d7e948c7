#pragma once

#include <SDL/SDL.h>
#include <SDL/SDL_ttf.h>

#include "core/Handles.h"

// A text rendered solid in one colour, with the top-left corner at which it
// is drawn. Only x and y of `pos` are used. The sprite owns its surface.
struct TextSprite {
    SurfaceHandle surface;
    SDL_Rect pos{};
};

// Frees the sprite's old surface and renders `text` (UTF-8) in its place;
// the position is kept.
void renderText(TextSprite& sprite, TTF_Font* font, const char* text, SDL_Color colour);

// Sets the position and renders, for sprites made once at start-up.
void makeText(TextSprite& sprite, TTF_Font* font, const char* text, SDL_Color colour, int x, int y);

// Blits the sprite at its position; a sprite that failed to render draws nothing.
void drawText(SDL_Surface* screen, const TextSprite& sprite);

// Renders, blits at (x, y) and frees at once: the texts that change every
// pass (the time, the volume numbers, the typed name).
void drawTransientText(SDL_Surface* screen, TTF_Font* font, const char* text, SDL_Color colour, int x, int y);
