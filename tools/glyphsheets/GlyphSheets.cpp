// Renders the game's glyph sheets for the browser with the desktop SDL_ttf:
// every character the game can draw, alone, as the solid renderer draws it,
// with the advance SDL_ttf moves its pen by.
//
//   zomplet_glyphsheets <font.ttf> <output folder> <points>...
//
// writes <output folder>/glyphs-<points>.txt for each size.

#include <SDL/SDL.h>
#include <SDL/SDL_ttf.h>

#include <cstdio>
#include <fstream>
#include <stdexcept>
#include <string>

#include "tools/glyphsheets/DrawableCharacters.h"
#include "web/GlyphSheet.h"

namespace {

Glyph renderGlyph(TTF_Font* font, char32_t c, int height) {
    Glyph glyph;
    int minx, maxx, miny, maxy;
    if (TTF_GlyphMetrics(font, Uint16(c), &minx, &maxx, &miny, &maxy, &glyph.advance) < 0)
        throw std::runtime_error(std::string("no metrics for U+") + std::to_string(std::uint32_t(c)));
    SDL_Surface* render = TTF_RenderUTF8_Solid(font, encodeUtf8(c).c_str(), SDL_Color{255, 255, 255, 0});
    if (!render || render->h != height) throw std::runtime_error(std::string("cannot render ") + encodeUtf8(c));
    glyph.width = render->w;
    for (int y = 0; y < render->h; ++y)
        for (int x = 0; x < render->w; ++x)  // palette index 0 is the background
            glyph.ink.push_back(static_cast<const Uint8*>(render->pixels)[y * render->pitch + x] != 0);
    SDL_FreeSurface(render);
    return glyph;
}

void writeSheet(const std::string& fontFile, int points, const std::string& folder) {
    TTF_Font* font = TTF_OpenFont(fontFile.c_str(), points);
    if (!font) throw std::runtime_error(fontFile + ": " + TTF_GetError());
    GlyphSheet sheet{points, TTF_FontHeight(font), {}};
    for (char32_t c : drawableCharacters()) sheet.glyphs[c] = renderGlyph(font, c, sheet.height);
    TTF_CloseFont(font);
    const std::string path = folder + "/glyphs-" + std::to_string(points) + ".txt";
    std::ofstream out(path, std::ios::binary);
    out << writeGlyphSheet(sheet);
    if (!out.flush()) throw std::runtime_error("cannot write " + path);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s <font.ttf> <output folder> <points>...\n", argv[0]);
        return 2;
    }
    try {
        if (TTF_Init() < 0) throw std::runtime_error(TTF_GetError());
        for (int i = 3; i < argc; ++i) writeSheet(argv[1], std::stoi(argv[i]), argv[2]);
        TTF_Quit();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: %s\n", argv[0], e.what());
        return 1;
    }
    return 0;
}
