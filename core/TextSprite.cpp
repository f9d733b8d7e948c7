#include "core/TextSprite.h"

#include "core/GameState.h"

void renderText(const GameState& s, TextSprite& sprite, TTF_Font* font, const char* text, SDL_Color colour) {
    sprite.surface.reset();  // the old text goes before the new one is made
    if (s.drawing) sprite.surface.reset(TTF_RenderUTF8_Solid(font, text, colour));
}

void makeText(const GameState& s, TextSprite& sprite, TTF_Font* font, const char* text, SDL_Color colour, int x,
              int y) {
    sprite.pos.x = static_cast<Sint16>(x);
    sprite.pos.y = static_cast<Sint16>(y);
    renderText(s, sprite, font, text, colour);
}

void drawText(const GameState& s, const TextSprite& sprite) {
    if (!s.drawing || !sprite.surface) return;
    SDL_Rect at = sprite.pos;  // the blit clips its destination rectangle
    SDL_BlitSurface(sprite.surface.get(), nullptr, s.screen, &at);
}

void drawTransientText(const GameState& s, TTF_Font* font, const char* text, SDL_Color colour, int x, int y) {
    if (!s.drawing) return;
    TextSprite sprite;
    makeText(s, sprite, font, text, colour, x, y);
    drawText(s, sprite);
}
