#include "tests/support/ScreenCheck.h"

#include <SDL/SDL_ttf.h>

namespace {

Uint32 rawPixel(SDL_Surface* surface, int x, int y) {
    const int bpp = surface->format->BytesPerPixel;
    const Uint8* p = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch + x * bpp;
    switch (bpp) {
    case 1: return *p;
    case 2: return *reinterpret_cast<const Uint16*>(p);
    case 3: return SDL_BYTEORDER == SDL_BIG_ENDIAN ? p[0] << 16 | p[1] << 8 | p[2] : p[0] | p[1] << 8 | p[2] << 16;
    default: return *reinterpret_cast<const Uint32*>(p);
    }
}

Uint32 rgbAt(SDL_Surface* surface, int x, int y) {
    Uint8 r, g, b;
    SDL_GetRGB(rawPixel(surface, x, y), surface->format, &r, &g, &b);
    return Uint32(r) << 16 | Uint32(g) << 8 | b;
}

bool opaque(SDL_Surface* surface, int x, int y) {
    return !(surface->flags & SDL_SRCCOLORKEY) || rawPixel(surface, x, y) != surface->format->colorkey;
}

}  // namespace

::testing::AssertionResult showsText(GameState& s, TTF_Font* font, const char* text, SDL_Color colour, int x,
                                     int y) {
    SDL_Surface* expected = TTF_RenderUTF8_Solid(font, text, colour);
    if (!expected) return ::testing::AssertionFailure() << "cannot render \"" << text << "\"";
    const Uint32 rgb = Uint32(colour.r) << 16 | Uint32(colour.g) << 8 | colour.b;
    ::testing::AssertionResult result = ::testing::AssertionSuccess();
    SDL_LockSurface(s.screen);
    for (int ty = 0; ty < expected->h && result; ++ty)
        for (int tx = 0; tx < expected->w; ++tx) {
            const bool set = opaque(expected, tx, ty);
            const Uint32 shown = rgbAt(s.screen, x + tx, y + ty);
            if (set != (shown == rgb)) {
                result = ::testing::AssertionFailure()
                         << "\"" << text << "\" at (" << x << ", " << y << "): pixel (" << x + tx << ", " << y + ty
                         << ") is 0x" << std::hex << shown << (set ? ", the text's colour expected" : ", unexpected");
                break;
            }
        }
    SDL_UnlockSurface(s.screen);
    SDL_FreeSurface(expected);
    return result;
}

::testing::AssertionResult showsText(GameState& s, const char* text, int x, int y) {
    return showsText(s, s.bigFont, text, s.textColour, x, y);
}

::testing::AssertionResult showsPicture(GameState& s, Picture p, SDL_Rect src, int x, int y) {
    SDL_Surface* pic = picture(s, p);
    ::testing::AssertionResult result = ::testing::AssertionSuccess();
    SDL_LockSurface(s.screen);
    for (int py = 0; py < src.h && result; ++py)
        for (int px = 0; px < src.w; ++px) {
            if (!opaque(pic, src.x + px, src.y + py)) continue;
            const Uint32 want = rgbAt(pic, src.x + px, src.y + py);
            const Uint32 shown = rgbAt(s.screen, x + px, y + py);
            if (want != shown) {
                result = ::testing::AssertionFailure() << "picture " << int(p) << " at (" << x << ", " << y
                                                       << "): pixel (" << x + px << ", " << y + py << ") is 0x"
                                                       << std::hex << shown << ", 0x" << want << " expected";
                break;
            }
        }
    SDL_UnlockSurface(s.screen);
    return result;
}

::testing::AssertionResult showsPicture(GameState& s, Picture p, int x, int y) {
    SDL_Surface* pic = picture(s, p);
    return showsPicture(s, p, SDL_Rect{0, 0, Uint16(pic->w), Uint16(pic->h)}, x, y);
}
