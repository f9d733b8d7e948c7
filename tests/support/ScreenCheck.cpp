/*
 * Compares the game's screen, pixel by pixel, with a freshly rendered text or with one of the
 * game's pictures, and reports the first pixel that is wrong. The shorter overloads fill in the
 * font and colour or the whole picture's rectangle and pass on to the full ones. Both sides are
 * read through pixelAt, so colours are compared as plain numbers.
 */
#include "tests/support/ScreenCheck.h"

#include <SDL/SDL_ttf.h>

#include <cstdio>
#include <string>

#include "tests/support/Harness.h"

namespace {

constexpr std::uint32_t magenta = 0xFF00FF;

std::uint32_t rgbOf(SDL_Color c) {
    return std::uint32_t(c.r) << 16 | std::uint32_t(c.g) << 8 | c.b;
}

}  // namespace

std::string hex(std::uint32_t rgb) {
    // Room for "0x", six digits and the terminating null: 2 + 6 + 1 = 9.
    char text[9];
    std::snprintf(text, sizeof text, "0x%06X", rgb);
    return text;
}

::testing::AssertionResult showsText(GameState& s, TTF_Font* font, const char* text, SDL_Color colour, int x, int y) {
    SDL_Surface* expected = TTF_RenderUTF8_Solid(font, text, colour);
    if (!expected) return ::testing::AssertionFailure() << "cannot render \"" << text << "\"";
    const std::uint32_t rgb = rgbOf(colour);
    ::testing::AssertionResult result = ::testing::AssertionSuccess();
    // The break below leaves only the inner loop. Testing the result here ends the outer one too,
    // and the rendered surface is still freed after a mismatch.
    for (int ty = 0; ty < expected->h && result; ++ty)
        for (int tx = 0; tx < expected->w; ++tx) {
            const bool set = pixelAt(expected, tx, ty) == rgb;
            const std::uint32_t shown = pixelAt(s.screen, x + tx, y + ty);
            // Wrong in either direction: a glyph pixel without the text's colour, or a pixel
            // between the glyphs that has it. Any other colour may show between them, but a white
            // text over a white background fails.
            if (set != (shown == rgb)) {
                result = ::testing::AssertionFailure()
                         << "\"" << text << "\" at (" << x << ", " << y << "): pixel (" << x + tx << ", " << y + ty
                         << ") is " << hex(shown) << (set ? ", the text's colour expected" : ", unexpected");
                break;
            }
        }
    SDL_FreeSurface(expected);
    return result;
}

::testing::AssertionResult showsText(GameState& s, const char* text, int x, int y) {
    return showsText(s, s.bigFont.get(), text, s.textColour, x, y);
}

::testing::AssertionResult showsPicture(GameState& s, Picture p, SDL_Rect src, int x, int y) {
    SDL_Surface* pic = picture(s, p);
    for (int py = 0; py < src.h; ++py)
        for (int px = 0; px < src.w; ++px) {
            const std::uint32_t want = pixelAt(pic, src.x + px, src.y + py);
            // Whatever the screen shows behind a magenta pixel is accepted.
            if (want == magenta) continue;
            const std::uint32_t shown = pixelAt(s.screen, x + px, y + py);
            if (want != shown)
                return ::testing::AssertionFailure()
                       << "picture " << int(p) << " at (" << x << ", " << y << "): pixel (" << x + px << ", " << y + py
                       << ") is " << hex(shown) << ", " << hex(want) << " expected";
        }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult showsPicture(GameState& s, Picture p, int x, int y) {
    SDL_Surface* pic = picture(s, p);
    return showsPicture(s, p, SDL_Rect{0, 0, Uint16(pic->w), Uint16(pic->h)}, x, y);
}
