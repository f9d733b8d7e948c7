/*
 * Converts glyph sheets to and from their text form and draws strings with them. The reader takes
 * the text word by word and gives up with nullopt at the first word that doesn't fit, so a caller
 * never gets half a sheet. Composing decodes the string to code points, looks each one up in the
 * sheet's map and merges the inks into one picture. Ink is indexed as y * width + x throughout.
 */
#include "web/GlyphSheet.h"

#include <algorithm>
#include <charconv>
#include <string_view>

std::vector<char32_t> decodeUtf8(const std::string& text) {
    std::vector<char32_t> out;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
        // The mask keeps the lead byte's payload: 0x1F, 0x0F or 0x07 for one, two or three
        // following bytes. D0 96 gives 0x10, then 0x10 << 6 | 0x16 = 0x416.
        char32_t c = extra ? lead & (0x3F >> extra) : lead;
        // The bound on i + k keeps a sequence cut off by the end of the text from reading past it.
        for (int k = 1; k <= extra && i + k < text.size(); ++k)
            c = (c << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        out.push_back(c);
        i += 1 + extra;
    }
    return out;
}

std::string encodeUtf8(char32_t c) {
    if (c < 0x80) return std::string(1, char(c));
    if (c < 0x800) return {char(0xC0 | (c >> 6)), char(0x80 | (c & 0x3F))};
    return {char(0xE0 | (c >> 12)), char(0x80 | ((c >> 6) & 0x3F)), char(0x80 | (c & 0x3F))};
}

std::string writeGlyphSheet(const GlyphSheet& sheet) {
    std::string out = "glyphs " + std::to_string(sheet.points) + ' ' + std::to_string(sheet.height) + '\n';
    for (const auto& [code, glyph] : sheet.glyphs) {
        out += std::to_string(std::uint32_t(code)) + ' ' + std::to_string(glyph.advance) + ' ' +
               std::to_string(glyph.width) + '\n';
        for (int y = 0; y < sheet.height; ++y) {
            for (int x = 0; x < glyph.width; ++x) out += glyph.ink[y * glyph.width + x] ? '#' : '.';
            out += '\n';
        }
    }
    return out;
}

namespace {

// The sheet's words, separated by white space. Read without the C++ streams,
// which would bring most of the page's WebAssembly with them.
class Words {
public:
    // Only a view is kept, so the text must outlive this object and the words it hands out.
    explicit Words(std::string_view text) : rest(text) {}

    bool atEnd() {
        skipSpace();
        return rest.empty();
    }

    std::optional<std::string_view> word() {
        if (atEnd()) return std::nullopt;
        // With no space left the search gives npos, and the minimum then takes the rest as the
        // last word.
        const std::size_t length = std::min(rest.find_first_of(space), rest.size());
        const std::string_view found = rest.substr(0, length);
        rest.remove_prefix(length);
        return found;
    }

    template <typename Number>
    bool number(Number& value) {
        const std::optional<std::string_view> found = word();
        if (!found) return false;
        const auto [end, error] = std::from_chars(found->data(), found->data() + found->size(), value);
        // The whole word must be used up, so "12x" is refused rather than read as 12.
        return error == std::errc() && end == found->data() + found->size();
    }

private:
    static constexpr std::string_view space = " \t\n\r\f\v";
    std::string_view rest;

    void skipSpace() { rest.remove_prefix(std::min(rest.find_first_not_of(space), rest.size())); }
};

}  // namespace

std::optional<GlyphSheet> readGlyphSheet(const std::string& text) {
    Words in(text);
    GlyphSheet sheet;
    if (in.word() != "glyphs" || !in.number(sheet.points) || !in.number(sheet.height) || sheet.height <= 0)
        return std::nullopt;
    while (!in.atEnd()) {
        std::uint32_t code = 0;
        Glyph glyph;
        if (!in.number(code) || !in.number(glyph.advance) || !in.number(glyph.width) || glyph.width < 0)
            return std::nullopt;
        glyph.ink.assign(std::size_t(glyph.width) * sheet.height, 0);
        // A glyph without width has its rows empty: nothing to read.
        for (int y = 0; y < sheet.height && glyph.width > 0; ++y) {
            const std::optional<std::string_view> row = in.word();
            // This check comes before the copy below, which indexes the row up to the glyph's
            // width.
            if (!row || int(row->size()) != glyph.width) return std::nullopt;
            for (int x = 0; x < glyph.width; ++x) glyph.ink[y * glyph.width + x] = (*row)[x] == '#';
        }
        // A code point listed twice keeps its later glyph.
        sheet.glyphs[char32_t(code)] = glyph;
    }
    return sheet;
}

InkPicture composeText(const GlyphSheet& sheet, const std::string& utf8) {
    struct Placed {
        const Glyph* glyph;
        int pen;
    };
    std::vector<Placed> placed;
    int pen = 0, width = 0;
    for (char32_t c : decodeUtf8(utf8)) {
        const auto found = sheet.glyphs.find(c);
        if (found == sheet.glyphs.end()) continue;
        // Points into the sheet's map, which stays unchanged during the call, so no ink is copied.
        placed.push_back({&found->second, pen});
        // A render may reach past its advance: widths 7 and 6 with a first advance of 5 give
        // max(7, 5 + 6) = 11.
        width = std::max(width, pen + found->second.width);
        pen += found->second.advance;
    }
    InkPicture picture{width, sheet.height, std::vector<std::uint8_t>(std::size_t(width) * sheet.height, 0)};
    // Drawn in a second round because the row length is known only once every glyph is placed.
    // Only ink is written, so overlapping renders add up.
    for (const Placed& p : placed)
        for (int y = 0; y < sheet.height; ++y)
            for (int x = 0; x < p.glyph->width; ++x)
                if (p.glyph->ink[y * p.glyph->width + x]) picture.ink[y * width + p.pen + x] = 1;
    return picture;
}
