/*
 * Turns strings into surfaces and blits them. drawText passes over a sprite without a surface,
 * whether drawing was off or the render failed, so callers need no check of their own.
 */
#include "core/TextSprite.h"

#include "core/Stage.h"

void renderText(const Stage& stage, TextSprite& sprite, TTF_Font* font, const char* text, SDL_Color colour) {
    sprite.surface.reset();  // the old text goes before the new one is made
    if (stage.drawing) sprite.surface.reset(TTF_RenderUTF8_Solid(font, text, colour));
}

void makeText(const Stage& stage, TextSprite& sprite, TTF_Font* font, const char* text, SDL_Color colour, int x,
              int y) {
    // Set even with drawing off, so that a later renderText alone shows the text in the right
    // place.
    sprite.pos.x = static_cast<Sint16>(x);
    sprite.pos.y = static_cast<Sint16>(y);
    renderText(stage, sprite, font, text, colour);
}

void drawText(const Stage& stage, const TextSprite& sprite) {
    if (!stage.drawing || !sprite.surface) return;
    SDL_Rect at = sprite.pos;  // the blit clips its destination rectangle
    SDL_BlitSurface(sprite.surface.get(), nullptr, stage.screen, &at);
}

void drawTransientText(const Stage& stage, TTF_Font* font, const char* text, SDL_Color colour, int x, int y) {
    if (!stage.drawing) return;
    // Its surface is freed on return, after the blit.
    TextSprite sprite;
    makeText(stage, sprite, font, text, colour, x, y);
    drawText(stage, sprite);
}
