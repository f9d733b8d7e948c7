#include "core/TextSprite.h"

void renderText(TextSprite& sprite, TTF_Font* font, const char* text, SDL_Color colour) {
    sprite.surface.reset();  // the old text goes before the new one is made
    sprite.surface.reset(TTF_RenderUTF8_Solid(font, text, colour));
}

void makeText(TextSprite& sprite, TTF_Font* font, const char* text, SDL_Color colour, int x, int y) {
    sprite.pos.x = static_cast<Sint16>(x);
    sprite.pos.y = static_cast<Sint16>(y);
    renderText(sprite, font, text, colour);
}

void drawText(SDL_Surface* screen, const TextSprite& sprite) {
    if (!sprite.surface) return;
    SDL_Rect at = sprite.pos;  // the blit clips its destination rectangle
    SDL_BlitSurface(sprite.surface.get(), nullptr, screen, &at);
}

void drawTransientText(SDL_Surface* screen, TTF_Font* font, const char* text, SDL_Color colour, int x, int y) {
    TextSprite sprite;
    makeText(sprite, font, text, colour, x, y);
    drawText(screen, sprite);
}
