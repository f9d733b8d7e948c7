// The game's font, data/NES.ttf, as SDL_ttf draws it at the game's two sizes:
// arrows for the lower-case w a s d that name the arrow keys, every other
// glyph exactly as in the vendored original, and a family name of its own.

#include <SDL/SDL.h>
#include <SDL/SDL_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

const std::string derivedFont = ZOMPLET_ROOT "/data/NES.ttf";
const int gameSizes[] = {16, 8};  // bigFont and smallFont

// A rendered text row by row, '#' for ink and '.' for background, so that
// a failure shows the glyph.
using Mask = std::vector<std::string>;

class GameFontTest : public ::testing::Test {
protected:
    GameFontTest() { TTF_Init(); }
    ~GameFontTest() override {
        for (TTF_Font* f : opened) TTF_CloseFont(f);
        TTF_Quit();
    }

    TTF_Font* open(const std::string& file, int size) {
        TTF_Font* f = TTF_OpenFont(file.c_str(), size);
        if (f)
            opened.push_back(f);
        else
            ADD_FAILURE() << file << " at " << size << " points: " << TTF_GetError();
        return f;
    }

    std::vector<TTF_Font*> opened;
};

// The text as the game draws it: solid, in one colour; an empty mask when
// SDL_ttf draws nothing for it.
Mask render(TTF_Font* font, const std::string& text) {
    Mask ink;
    SDL_Surface* s = TTF_RenderUTF8_Solid(font, text.c_str(), SDL_Color{255, 255, 255, 0});
    if (!s) return ink;
    for (int y = 0; y < s->h; ++y) {
        const Uint8* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
        ink.emplace_back(s->w, '.');
        for (int x = 0; x < s->w; ++x)
            if (row[x] != 0) ink.back()[x] = '#';  // palette index 0 is the background
    }
    SDL_FreeSurface(s);
    return ink;
}

struct Box {
    int left, top, right, bottom;  // inclusive
};

Box inkBox(const Mask& m) {
    Box b{1 << 30, 1 << 30, -1, -1};
    for (int y = 0; y < int(m.size()); ++y)
        for (int x = 0; x < int(m[y].size()); ++x)
            if (m[y][x] == '#')
                b = {std::min(b.left, x), std::min(b.top, y), std::max(b.right, x), std::max(b.bottom, y)};
    return b;
}

Mask cropToInk(const Mask& m) {
    const Box b = inkBox(m);
    Mask out;
    for (int y = b.top; y <= b.bottom; ++y) out.push_back(m[y].substr(b.left, b.right - b.left + 1));
    return out;
}

Mask mirroredTopToBottom(Mask m) {
    std::reverse(m.begin(), m.end());
    return m;
}

Mask mirroredLeftToRight(Mask m) {
    for (auto& row : m) std::reverse(row.begin(), row.end());
    return m;
}

// A quarter turn against the clock: what pointed up points left.
Mask turnedLeft(const Mask& m) {
    const int h = int(m.size()), w = int(m[0].size());
    Mask out(w, std::string(h, '.'));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) out[w - 1 - x][y] = m[y][x];
    return out;
}

// What keeps a glyph, cropped to its ink, from being an arrow pointing up
// ("" when nothing does): every row one unbroken run about the middle; a
// head that widens from a narrow tip down to its widest row; below it a
// shaft, narrower than the head and wider than the tip.
std::string notAnUpArrow(const Mask& m) {
    std::vector<int> widths;
    for (const auto& row : m) {
        const std::size_t first = row.find('#'), last = row.rfind('#');
        if (first == std::string::npos) return "an empty row";
        if (row.find('.', first) < last) return "a row with a gap";
        if (first != row.size() - 1 - last) return "a row off the middle";
        widths.push_back(int(last - first + 1));
    }
    const auto shaft = std::max_element(widths.rbegin(), widths.rend()).base();  // below the widest row
    if (!std::is_sorted(widths.begin(), shaft)) return "a head that narrows";
    if (shaft == widths.end()) return "no shaft";
    if (std::any_of(shaft, widths.end(), [&](int w) { return w != widths.back(); })) return "a shaft of changing width";
    if (!(widths.front() < widths.back() && widths.back() < shaft[-1])) return "no narrow tip";
    return "";
}

TEST_F(GameFontTest, ArrowKeysAreFourArrowsStandingWhereCapitalsStand) {
    for (int size : gameSizes) {
        SCOPED_TRACE(size);
        TTF_Font* font = open(derivedFont, size);
        ASSERT_TRUE(font);
        const Mask up = cropToInk(render(font, "w")), left = cropToInk(render(font, "a")),
                   down = cropToInk(render(font, "s")), right = cropToInk(render(font, "d"));
        ASSERT_FALSE(up.empty());
        EXPECT_EQ(notAnUpArrow(up), "");
        EXPECT_EQ(up, mirroredLeftToRight(up)) << "up is symmetric about its upright axis";
        EXPECT_EQ(down, mirroredTopToBottom(up)) << "down mirrors up";
        EXPECT_EQ(left, mirroredTopToBottom(left)) << "left is symmetric about its level axis";
        EXPECT_EQ(right, mirroredLeftToRight(left)) << "right mirrors left";
        EXPECT_EQ(left, turnedLeft(up)) << "left is up turned";

        // On the controls screen the arrows stand beside the letter keys'
        // names: the same cell, the same rows above the baseline.
        const Box capital = inkBox(render(font, "W"));
        for (const char* arrow : {"w", "a", "s", "d"}) {
            const Box b = inkBox(render(font, arrow));
            EXPECT_EQ(b.top, capital.top) << arrow;
            EXPECT_EQ(b.bottom, capital.bottom) << arrow;
            int width = 0, height = 0;
            TTF_SizeUTF8(font, arrow, &width, &height);
            EXPECT_EQ(width, size) << arrow << " is one cell wide";
        }
    }
}

// UTF-8 for a code point of the Basic Multilingual Plane.
std::string utf8(unsigned c) {
    if (c < 0x80) return std::string(1, char(c));
    if (c < 0x800) return {char(0xC0 | c >> 6), char(0x80 | (c & 0x3F))};
    return {char(0xE0 | c >> 12), char(0x80 | (c >> 6 & 0x3F)), char(0x80 | (c & 0x3F))};
}

TEST_F(GameFontTest, EveryOtherGlyphIsTheOriginalsPixelForPixel) {
    for (int size : gameSizes) {
        SCOPED_TRACE(size);
        TTF_Font* original = open(ZOMPLET_ROOT "/assets/font/PressStart2P-Regular.ttf", size);
        TTF_Font* derived = open(derivedFont, size);
        ASSERT_TRUE(original && derived);
        EXPECT_EQ(TTF_FontHeight(derived), TTF_FontHeight(original));
        EXPECT_EQ(TTF_FontAscent(derived), TTF_FontAscent(original));
        int compared = 0;
        for (unsigned c = 1; c <= 0xFFFF; ++c) {
            if (c == 'w' || c == 'a' || c == 's' || c == 'd' || (c >= 0xD800 && c <= 0xDFFF)) continue;
            const bool provided = TTF_GlyphIsProvided(original, Uint16(c));
            ASSERT_EQ(bool(TTF_GlyphIsProvided(derived, Uint16(c))), provided) << "U+" << std::hex << c;
            if (!provided) continue;
            int metrics[2][5];
            for (int f = 0; f < 2; ++f) {
                int* m = metrics[f];
                TTF_GlyphMetrics(f ? derived : original, Uint16(c), &m[0], &m[1], &m[2], &m[3], &m[4]);
            }
            EXPECT_TRUE(std::equal(metrics[0], metrics[0] + 5, metrics[1])) << "U+" << std::hex << c;
            EXPECT_EQ(render(derived, utf8(c)), render(original, utf8(c))) << "U+" << std::hex << c;
            ++compared;
        }
        EXPECT_GT(compared, 500) << "the original's glyphs were not all reached";
    }
}

TEST_F(GameFontTest, CarriesAFamilyNameOfItsOwn) {
    // The original's licence reserves its name for the original alone.
    TTF_Font* original = open(ZOMPLET_ROOT "/assets/font/PressStart2P-Regular.ttf", 16);
    TTF_Font* derived = open(derivedFont, 16);
    ASSERT_TRUE(original && derived);
    const std::string reserved = TTF_FontFaceFamilyName(original);
    EXPECT_EQ(reserved, "Press Start 2P");
    const std::string own = TTF_FontFaceFamilyName(derived);
    EXPECT_FALSE(own.empty());
    EXPECT_EQ(own.find("Press Start"), std::string::npos) << own;
}

}  // namespace
