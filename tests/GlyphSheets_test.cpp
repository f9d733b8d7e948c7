// The browser draws the game's texts from glyph sheets that the desktop
// SDL_ttf rendered at build time. Put together, they must be exactly what
// SDL_ttf's solid renderer draws for the whole text: every fixed text, every
// character a name may hold, and the numbers and names made during play.

#include <SDL/SDL.h>
#include <SDL/SDL_ttf.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/GameTexts.h"
#include "menus/ControlsScreen.h"
#include "tools/glyphsheets/DrawableCharacters.h"
#include "web/GlyphSheet.h"

namespace {

const std::string font = ZOMPLET_ROOT "/data/NES.ttf";

GlyphSheet readSheet(int points) {
    const std::string path = ZOMPLET_BUILD_DIR "/glyphs/glyphs-" + std::to_string(points) + ".txt";
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    const std::optional<GlyphSheet> sheet = readGlyphSheet(text.str());
    if (!sheet) ADD_FAILURE() << path << " is no glyph sheet";
    return sheet.value_or(GlyphSheet{});
}

// A picture row by row, '#' for ink and '.' for background, so that a
// failure shows where the two differ; empty when nothing is drawn.
std::vector<std::string> rows(int width, int height, const std::vector<std::uint8_t>& ink) {
    std::vector<std::string> out;
    for (int y = 0; y < height && width > 0; ++y) {
        out.emplace_back(width, '.');
        for (int x = 0; x < width; ++x)
            if (ink[y * width + x]) out.back()[x] = '#';
    }
    return out;
}

std::vector<std::string> sdlRender(TTF_Font* f, const std::string& text) {
    SDL_Surface* s = TTF_RenderUTF8_Solid(f, text.c_str(), SDL_Color{255, 255, 255, 0});
    if (!s) return {};
    std::vector<std::uint8_t> ink;
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x) ink.push_back(static_cast<const Uint8*>(s->pixels)[y * s->pitch + x] != 0);
    const std::vector<std::string> out = rows(s->w, s->h, ink);
    SDL_FreeSurface(s);
    return out;
}

std::vector<std::string> composed(const GlyphSheet& sheet, const std::string& text) {
    const InkPicture p = composeText(sheet, text);
    return rows(p.width, p.height, p.ink);
}

// Every text the game draws: the fixed ones, the secret's message as it is
// typed out, the key names of the controls screen, the numbers, clock
// readings and names made during play, each drawable character alone and
// all of ASCII in one line.
std::vector<std::string> textsToCheck() {
    std::vector<std::string> texts(std::begin(text::allGameTexts), std::end(text::allGameTexts));
    std::string typed;  // the secret's message as it is typed out, a letter at a time
    for (char32_t c : decodeUtf8(text::congratulation)) texts.push_back(typed += encodeUtf8(c));
    for (std::uint16_t key = 0; key < SDLK_LAST; ++key)
        if (const char* name = keyName(key)) texts.push_back(name);
    for (const char* made : {"0", "7", "42", "128", "99999", "-2", "90.0", "0.0", "12.3", "A    ", "     ", "ZQ?~_",
                             "@{|}`", "ABCDE", "1^&%$"})
        texts.push_back(made);
    for (char32_t c : drawableCharacters()) texts.push_back(encodeUtf8(c));
    std::string ascii;
    for (char c = 0x20; c < 0x7F; ++c) ascii += c;
    texts.push_back(ascii);
    return texts;
}

TEST(GlyphSheets, ComposeEveryTextAsSdlTtfDrawsIt) {
    ASSERT_EQ(TTF_Init(), 0);
    for (int points : {16, 8}) {
        const GlyphSheet sheet = readSheet(points);
        TTF_Font* f = TTF_OpenFont(font.c_str(), points);
        ASSERT_NE(f, nullptr) << TTF_GetError();
        EXPECT_EQ(sheet.height, TTF_FontHeight(f));
        for (const std::string& text : textsToCheck())
            EXPECT_EQ(composed(sheet, text), sdlRender(f, text)) << '"' << text << "\" at " << points << " points";
        TTF_CloseFont(f);
    }
    TTF_Quit();
}

// A sheet as the tool writes it reads back the same; a damaged one reads as
// none, so the page says it cannot draw its texts rather than drawing them
// wrong.
TEST(GlyphSheets, ReadBackWhatIsWrittenAndRefuseDamage) {
    GlyphSheet sheet{.points = 8, .height = 2, .glyphs = {}};
    sheet.glyphs[U'Ж'] = Glyph{.advance = 3, .width = 2, .ink = {1, 0, 0, 1}};
    sheet.glyphs[U' '] = Glyph{.advance = 4, .width = 0, .ink = {}};
    const std::string written = writeGlyphSheet(sheet);
    const std::optional<GlyphSheet> read = readGlyphSheet(written);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->points, sheet.points);
    EXPECT_EQ(read->height, sheet.height);
    ASSERT_EQ(read->glyphs.size(), sheet.glyphs.size());
    for (const auto& [code, glyph] : sheet.glyphs) {
        const Glyph& back = read->glyphs.at(code);
        EXPECT_EQ(back.advance, glyph.advance);
        EXPECT_EQ(back.width, glyph.width);
        EXPECT_EQ(back.ink, glyph.ink);
    }

    const char* const damaged[] = {
        "",
        "glyphs 8 0\n",                     // no height
        "glyph 8 2\n",                      // not a sheet
        "glyphs 8 2\n1046 3 2\n#.\n",       // a row missing
        "glyphs 8 2\n1046 3 2\n#.\n.##\n",  // a row too wide
        "glyphs 8 2\n1046 3 -1\n",          // a negative width
        "glyphs 8 2\nX 3 2\n#.\n.#\n",      // a code that is no number
        "glyphs 8 2\n32 4 0\n1046 3\n",     // a glyph cut short
        "glyphs 8x 2\n",                    // a size that is no number
    };
    for (const char* text : damaged) EXPECT_FALSE(readGlyphSheet(text)) << text;
}

}  // namespace
