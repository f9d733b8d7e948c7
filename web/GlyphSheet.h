#pragma once

// The game's font as pictures: for each character, the ink of the desktop
// SDL_ttf's solid render of that character alone, and how far it moves the
// pen. Texts put together from these sheets are what SDL_ttf's solid
// renderer draws for the whole text, so the browser, whose SDL_ttf draws
// with the browser's own fonts, shows the game's letters to the pixel.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

struct Glyph {
    int advance = 0;                // how far the pen moves after it
    int width = 0;                  // its render's width; every render is the font's height tall
    std::vector<std::uint8_t> ink;  // width x height, row by row, 1 where there is ink
};

struct GlyphSheet {
    int points = 0;
    int height = 0;
    std::map<char32_t, Glyph> glyphs;
};

// A whole text's render: width x height, 1 where there is ink.
struct InkPicture {
    int width = 0, height = 0;
    std::vector<std::uint8_t> ink;
};

// The characters of a UTF-8 text, as SDL_ttf reads them, and one
// character (below U+10000, as the game's are) back in UTF-8.
std::vector<char32_t> decodeUtf8(const std::string& text);
std::string encodeUtf8(char32_t c);

// The sheet as a text file: a line "glyphs <points> <height>", then for
// each character a line "<code point> <advance> <width>" and its rows of
// '.' and '#'.
std::string writeGlyphSheet(const GlyphSheet& sheet);
std::optional<GlyphSheet> readGlyphSheet(const std::string& text);

// Each character's render placed at a pen that moves by its advance; the
// text is as wide as the furthest render reaches. A character the sheet
// lacks draws nothing and moves nothing.
InkPicture composeText(const GlyphSheet& sheet, const std::string& utf8);
