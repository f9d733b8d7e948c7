/*
 * Turns text descriptions into images: readPalette maps one-character keys to colours, and
 * readPicture carries out a picture's lines in order on a canvas that starts out clear. A piece
 * comes from a grid in the text or from a part of the canvas already drawn, goes through shape to
 * be enlarged and outlined, and is pasted back. Later lines therefore draw over earlier ones, and
 * their order matters. Bad input goes to fail with the path and a line number, and the code after
 * such calls relies on fail not returning.
 */
#include "tools/assetgen/Pictures.h"

#include <cstdlib>
#include <functional>

#include "tools/assetgen/SourceText.h"

namespace assetgen {

namespace {

// A colour a painter could take for the see-through one but the game would
// draw: too close to magenta to be allowed.
bool nearlyClear(const Rgb& c) {
    // Adds up how far the three channels are from magenta. (250, 10, 250) gives 5 + 10 + 5 = 20
    // and counts as too close, while (200, 0, 200) gives 110 and does not.
    return !(c == clearColour) && std::abs(c.r - 255) + c.g + std::abs(c.b - 255) < 96;
}

// Needs at least one row, as the first sets the width that the others must match. The line passed
// in is the number of the first row, so row y is reported as line + y.
Image gridImage(const std::vector<std::string>& rows, const Palette& palette, const std::string& path, int line) {
    Image image(int(rows.front().size()), int(rows.size()));
    for (int y = 0; y < image.height; ++y) {
        if (int(rows[y].size()) != image.width) fail(path, line + y, "grid rows differ in length");
        for (int x = 0; x < image.width; ++x) {
            auto colour = palette.find(rows[y][x]);
            if (colour == palette.end()) fail(path, line + y, std::string("no colour for '") + rows[y][x] + "'");
            image.at(x, y) = colour->second;
        }
    }
    return image;
}

// Outside the picture the nearest edge pixel is repeated, so the smoothing below needs no special
// case at the borders.
Rgb clampedAt(const Image& im, int x, int y) {
    x = std::min(std::max(x, 0), im.width - 1);
    y = std::min(std::max(y, 0), im.height - 1);
    return im.at(x, y);
}

// Doubles a picture and rounds off its diagonal steps instead of leaving
// blocky corners.
Image smoothDouble(const Image& in) {
    Image out(in.width * 2, in.height * 2);
    for (int y = 0; y < in.height; ++y)
        for (int x = 0; x < in.width; ++x) {
            Rgb p = in.at(x, y), a = clampedAt(in, x, y - 1), b = clampedAt(in, x + 1, y), c = clampedAt(in, x - 1, y),
                d = clampedAt(in, x, y + 1);
            // Each quarter takes the colour of the two neighbours it touches when these agree and
            // each differs from the neighbour opposite it. With red above and to the left of a
            // clear pixel and clear on the other sides, only the top-left quarter turns red. A dot
            // with four equal neighbours fails the inequality tests and stays whole.
            out.at(2 * x, 2 * y) = (c == a && !(c == d) && !(a == b)) ? a : p;
            out.at(2 * x + 1, 2 * y) = (a == b && !(a == c) && !(b == d)) ? b : p;
            out.at(2 * x, 2 * y + 1) = (d == c && !(d == b) && !(c == a)) ? c : p;
            out.at(2 * x + 1, 2 * y + 1) = (b == d && !(b == a) && !(d == c)) ? d : p;
        }
    return out;
}

// The same rounding at three times the size.
Image smoothTriple(const Image& in) {
    Image out(in.width * 3, in.height * 3);
    for (int y = 0; y < in.height; ++y)
        for (int x = 0; x < in.width; ++x) {
            Rgb a = clampedAt(in, x - 1, y - 1), b = clampedAt(in, x, y - 1), c = clampedAt(in, x + 1, y - 1),
                d = clampedAt(in, x - 1, y), e = in.at(x, y), f = clampedAt(in, x + 1, y),
                g = clampedAt(in, x - 1, y + 1), h = clampedAt(in, x, y + 1), i = clampedAt(in, x + 1, y + 1);
            auto ne = [](const Rgb& p, const Rgb& q) { return !(p == q); };
            // Each flag stands for one corner: db is set when left and above agree while below and
            // right differ from them, and the corner cell then takes their colour. The middle cell
            // of a side follows a rounded corner beside it only if the diagonal pixel past the
            // side's other end differs from the centre: with db set, the top middle becomes b
            // unless e equals c. The centre cell stays as it was.
            bool db = d == b && ne(d, h) && ne(b, f), bf = b == f && ne(b, d) && ne(f, h);
            bool dh = d == h && ne(d, b) && ne(h, f), hf = h == f && ne(h, d) && ne(f, b);
            // clang-format off
            Rgb cells[9] = {
                db ? d : e,
                (db && ne(e, c)) || (bf && ne(e, a)) ? b : e,
                bf ? f : e,
                (db && ne(e, g)) || (dh && ne(e, a)) ? d : e,
                e,
                (bf && ne(e, i)) || (hf && ne(e, c)) ? f : e,
                dh ? d : e,
                (dh && ne(e, i)) || (hf && ne(e, g)) ? h : e,
                hf ? f : e,
            };
            // clang-format on
            for (int k = 0; k < 9; ++k) out.at(3 * x + k % 3, 3 * y + k / 3) = cells[k];
        }
    return out;
}

// Whole-number division maps every n by n block to one source pixel: with n = 3, output columns 3
// to 5 read column 1.
Image blockScale(const Image& in, int n) {
    Image out(in.width * n, in.height * n);
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x) out.at(x, y) = in.at(x / n, y / n);
    return out;
}

// Where the rectangle reaches beyond the source, the result keeps the clear colour a new Image is
// filled with.
Image crop(const Image& in, int x0, int y0, int w, int h) {
    Image out(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (in.inside(x0 + x, y0 + y)) out.at(x, y) = in.at(x0 + x, y0 + y);
    return out;
}

// Pastes a piece over the canvas; its clear pixels leave the canvas as it was.
void paste(Image& canvas, const Image& piece, int x0, int y0) {
    // Pixels that would land outside the canvas are dropped, so a piece may start at a negative
    // position or hang over an edge.
    for (int y = 0; y < piece.height; ++y)
        for (int x = 0; x < piece.width; ++x)
            if (!(piece.at(x, y) == clearColour) && canvas.inside(x0 + x, y0 + y))
                canvas.at(x0 + x, y0 + y) = piece.at(x, y);
}

// Enlarges a piece as its settings ask ("smooth2", "smooth3", "scale=N") and
// rings it with an outline colour ("outline=key").
Image shape(Image piece, const Settings& how, const Palette& palette, const std::string& path, int line) {
    // The smoothing words work in the order written and add up: "smooth2 smooth3" makes a piece
    // six times as large. Scaling comes after them and the outline last, so the ring is one pixel
    // thick at the final size.
    for (const std::string& word : how.plain) {
        if (word == "smooth2")
            piece = smoothDouble(piece);
        else if (word == "smooth3")
            piece = smoothTriple(piece);
        else
            fail(path, line, "unknown word " + word);
    }
    if (how.has("scale")) piece = blockScale(piece, int(how.number("scale", 1)));
    if (how.has("outline")) {
        auto colour = palette.find(how.text("outline", "").at(0));
        if (colour == palette.end()) fail(path, line, "no colour for the outline");
        // One more pixel on each side makes room for the ring: a 10 by 10 piece becomes 12 by 12,
        // with its own pixels one further right and down.
        Image ringed(piece.width + 2, piece.height + 2);
        paste(ringed, piece, 1, 1);
        // The loop reads ringed and writes to this copy. In a single image, outline pixels just
        // set would count as drawn and the colour would spread on over the clear area. Only the
        // four side neighbours are looked at, so a clear pixel that touches the piece just at a
        // corner stays clear.
        Image result = ringed;
        const int around[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
        for (int y = 0; y < ringed.height; ++y)
            for (int x = 0; x < ringed.width; ++x)
                for (const auto& o : around)
                    if (ringed.at(x, y) == clearColour && ringed.inside(x + o[0], y + o[1]) &&
                        !(ringed.at(x + o[0], y + o[1]) == clearColour))
                        result.at(x, y) = colour->second;
        piece = result;
    }
    return piece;
}

// Reads word i of a line as a number. A word that is not there and one that does not parse both
// end in fail, with the line they stand on.
int wordNumber(const SourceLine& line, std::size_t i, const std::string& path) {
    if (i >= line.words.size()) fail(path, line.number, "missing number");
    try {
        return int(parseNumber(line.words[i]));
    } catch (const SourceError& e) {
        fail(path, line.number, e.what());
    }
}

}  // namespace

Palette readPalette(const std::string& path) {
    Palette palette;
    for (const SourceLine& line : readSourceLines(path)) {
        // The second word, the colour's name, must be present but is not used.
        if (line.words.size() != 5 || line.words[0].size() != 1)
            fail(path, line.number, "expected: key name red green blue");
        Rgb c{std::uint8_t(wordNumber(line, 2, path)), std::uint8_t(wordNumber(line, 3, path)),
              std::uint8_t(wordNumber(line, 4, path))};
        char key = line.words[0][0];
        // The two tests must agree, so this catches both '.' with another colour and another key
        // with magenta.
        if ((key == '.') != (c == clearColour))
            fail(path, line.number, "'.' and only '.' is magenta, the clear colour");
        if (nearlyClear(c)) fail(path, line.number, "too close to magenta, which would turn see-through");
        // A key listed twice keeps the later colour.
        palette[key] = c;
    }
    return palette;
}

Image readPicture(const std::string& path, const Palette& palette) {
    std::vector<SourceLine> lines = readSourceLines(path);
    if (lines.empty() || lines[0].words[0] != "size") fail(path, 1, "a picture begins with its size");
    Image canvas(wordNumber(lines[0], 1, path), wordNumber(lines[0], 2, path));
    // The loop header does not advance i: each command steps past its own line, and 'at' also past
    // the rows of its grid.
    for (std::size_t i = 1; i < lines.size();) {
        const SourceLine& line = lines[i++];
        const std::string& what = line.words[0];
        if (what == "at") {
            std::vector<std::string> rows;
            // A grid runs on for as long as lines hold a single word. The next command ends it
            // because its arguments make it longer, so a grid row must not contain a space.
            for (; i < lines.size() && lines[i].words.size() == 1; ++i) rows.push_back(lines[i].words[0]);
            if (rows.empty()) fail(path, line.number, "a grid follows 'at'");
            Image piece = gridImage(rows, palette, path, line.number + 1);
            // Settings begin at word 3, behind 'at', x and y; for 'copy' they begin at word 8,
            // behind the target position.
            paste(canvas, shape(piece, splitSettings(line.words, 3), palette, path, line.number),
                  wordNumber(line, 1, path), wordNumber(line, 2, path));
        } else if (what == "copy") {
            if (line.words.size() < 8 || line.words[5] != "to")
                fail(path, line.number, "expected: copy x y w h to x y");
            // Takes the canvas as the lines so far have left it. The piece is an image of its own,
            // so the target may overlap the area it was copied from.
            Image piece = crop(canvas, wordNumber(line, 1, path), wordNumber(line, 2, path), wordNumber(line, 3, path),
                               wordNumber(line, 4, path));
            paste(canvas, shape(piece, splitSettings(line.words, 8), palette, path, line.number),
                  wordNumber(line, 6, path), wordNumber(line, 7, path));
        } else {
            fail(path, line.number, "unknown line " + what);
        }
    }
    return canvas;
}

}  // namespace assetgen
