#include "web/GlyphSheet.h"

#include <algorithm>
#include <sstream>

std::vector<char32_t> decodeUtf8(const std::string& text) {
    std::vector<char32_t> out;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
        char32_t c = extra ? lead & (0x3F >> extra) : lead;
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
    std::ostringstream out;
    out << "glyphs " << sheet.points << ' ' << sheet.height << '\n';
    for (const auto& [code, glyph] : sheet.glyphs) {
        out << std::uint32_t(code) << ' ' << glyph.advance << ' ' << glyph.width << '\n';
        for (int y = 0; y < sheet.height; ++y) {
            for (int x = 0; x < glyph.width; ++x) out << (glyph.ink[y * glyph.width + x] ? '#' : '.');
            out << '\n';
        }
    }
    return out.str();
}

std::optional<GlyphSheet> readGlyphSheet(const std::string& text) {
    std::istringstream in(text);
    std::string word;
    GlyphSheet sheet;
    if (!(in >> word >> sheet.points >> sheet.height) || word != "glyphs" || sheet.height <= 0) return std::nullopt;
    std::uint32_t code = 0;
    Glyph glyph;
    while (in >> code >> glyph.advance >> glyph.width) {
        if (glyph.width < 0) return std::nullopt;
        glyph.ink.assign(std::size_t(glyph.width) * sheet.height, 0);
        for (int y = 0; y < sheet.height; ++y) {
            std::string row;
            if (!(in >> row) || int(row.size()) != glyph.width) return std::nullopt;
            for (int x = 0; x < glyph.width; ++x) glyph.ink[y * glyph.width + x] = row[x] == '#';
        }
        sheet.glyphs[char32_t(code)] = glyph;
    }
    if (!in.eof()) return std::nullopt;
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
        placed.push_back({&found->second, pen});
        width = std::max(width, pen + found->second.width);
        pen += found->second.advance;
    }
    InkPicture picture{width, sheet.height, std::vector<std::uint8_t>(std::size_t(width) * sheet.height, 0)};
    for (const Placed& p : placed)
        for (int y = 0; y < sheet.height; ++y)
            for (int x = 0; x < p.glyph->width; ++x)
                if (p.glyph->ink[y * p.glyph->width + x]) picture.ink[y * width + p.pen + x] = 1;
    return picture;
}
