#!/usr/bin/env python3
"""Derives the game's font from the vendored pixel font: the glyphs drawn in
a grid source (assets/font/arrows.txt) take the place of the letters they are
drawn for, every other glyph stays as it was, and the font takes a name of
its own, since the original's licence reserves its name for the original.

    derive_font.py <original.ttf> <glyph grids> <output.ttf>

The output is the same bytes for the same inputs.
"""

import sys

from fontTools.pens.ttGlyphPen import TTGlyphPen
from fontTools.ttLib import TTFont

GRID = 8  # pixels a side of a glyph's cell
INK, BLANK = "x", "."

FAMILY = "Zomplet Pixel"
POSTSCRIPT = "ZompletPixel-Regular"
DESCRIPTION = ("Derived from the font Press Start 2P for the game Zomplet: the lower-case "
               "w, a, s and d are drawn as arrows up, left, down and right, every other glyph "
               "is the original's. Modified under the SIL Open Font License 1.1.")
ADDED_COPYRIGHT = "Arrow glyphs at w, a, s and d: copyright 2026 the Zomplet team."


class SourceError(Exception):
    pass


def read_grids(path):
    """The glyphs of a grid source: {character: rows of INK and BLANK}."""
    grids, current = {}, None
    with open(path, encoding="utf-8") as source:
        for number, line in enumerate(source, 1):
            words = line.split("#", 1)[0].split()
            if not words:
                continue
            where = f"{path}:{number}: "
            if words[0] == "glyph":
                if len(words) != 2 or len(words[1]) != 1:
                    raise SourceError(where + "expected: glyph <one character>")
                if words[1] in grids:
                    raise SourceError(where + f"'{words[1]}' is drawn twice")
                current = grids.setdefault(words[1], [])
            elif current is None or len(current) == GRID:
                raise SourceError(where + "a grid row outside a glyph")
            elif len(words) != 1 or len(words[0]) != GRID or set(words[0]) - {INK, BLANK}:
                raise SourceError(where + f"a grid row is {GRID} of '{INK}' and '{BLANK}'")
            else:
                current.append(words[0])
    for character, rows in grids.items():
        if len(rows) != GRID:
            raise SourceError(f"{path}: glyph '{character}' has {len(rows)} rows, not {GRID}")
    return grids


def pixel_edges(rows, unit):
    """The outline of the inked pixels as single pixel edges, each running
    clockwise around the ink (TrueType's outer direction, y up), from the
    top of the cell at y = GRID * unit down to the bottom at 0."""
    ink = {(c, r) for r, row in enumerate(rows) for c, mark in enumerate(row) if mark == INK}
    edges = []
    for c, r in sorted(ink):
        left, right = c * unit, (c + 1) * unit
        top, bottom = (GRID - r) * unit, (GRID - r - 1) * unit
        if (c, r - 1) not in ink:
            edges.append(((left, top), (right, top)))
        if (c + 1, r) not in ink:
            edges.append(((right, top), (right, bottom)))
        if (c, r + 1) not in ink:
            edges.append(((right, bottom), (left, bottom)))
        if (c - 1, r) not in ink:
            edges.append(((left, bottom), (left, top)))
    return edges


def direction(edge):
    (x0, y0), (x1, y1) = edge
    return ((x1 > x0) - (x1 < x0), (y1 > y0) - (y1 < y0))


def contours(rows, unit):
    """Closed outlines around the inked pixels, corners only. Where two
    pixels meet at a corner alone, the outline turns right there, so each
    keeps an outline of its own."""
    leaving = {}
    for edge in pixel_edges(rows, unit):
        leaving.setdefault(edge[0], []).append(edge)
    outlines = []
    while any(leaving.values()):
        start = min(point for point, edges in leaving.items() if edges)
        edge = leaving[start].pop()
        points = [start]
        while edge[1] != start:
            dx, dy = direction(edge)
            choices = leaving[edge[1]]
            right_turn = [e for e in choices if direction(e) == (dy, -dx)]
            edge = right_turn[0] if right_turn else choices[0]
            choices.remove(edge)
            points.append(edge[0])
        corners = [p for i, p in enumerate(points)
                   if direction((points[i - 1], p)) != direction((p, points[(i + 1) % len(points)]))]
        outlines.append(corners)
    return outlines


def grid_glyph(rows, unit):
    pen = TTGlyphPen(None)
    for outline in contours(rows, unit):
        pen.moveTo(outline[0])
        for point in outline[1:]:
            pen.lineTo(point)
        pen.closePath()
    return pen.glyph()


def replace_glyphs(font, grids):
    """Adds a glyph for each grid (named after its character, "w.arrow") and
    points the character there; the glyph the character had stays in the
    font for the glyphs built from it."""
    unit = font["head"].unitsPerEm // GRID
    added = {character: (character + ".arrow", grid_glyph(rows, unit))
             for character, rows in sorted(grids.items())}
    font.setGlyphOrder(font.getGlyphOrder() + [name for name, _ in added.values()])
    for character, (name, glyph) in added.items():
        glyph.recalcBounds(font["glyf"])
        font["glyf"][name] = glyph
        font["hmtx"][name] = (GRID * unit, glyph.xMin)
        for table in font["cmap"].tables:
            if table.isUnicode():
                table.cmap[ord(character)] = name


def rename(font):
    names = font["name"]
    copyright = names.getDebugName(0).rstrip(".")
    version = font["head"].fontRevision
    new = {
        0: f"{copyright}. {ADDED_COPYRIGHT}",
        1: FAMILY,
        3: f"{version:.3f};{POSTSCRIPT}",
        4: FAMILY + " Regular",
        6: POSTSCRIPT,
        10: DESCRIPTION,
    }
    platforms = sorted({(r.platformID, r.platEncID, r.langID) for r in names.names})
    for name_id, text in new.items():
        for platform in platforms:
            names.setName(text, name_id, *platform)


def main(argv):
    if len(argv) != 4:
        sys.stderr.write("usage: derive_font.py <original.ttf> <glyph grids> <output.ttf>\n")
        return 2
    original, grids_path, output = argv[1:]
    try:
        grids = read_grids(grids_path)
    except SourceError as fault:
        sys.stderr.write(f"derive_font: {fault}\n")
        return 1
    font = TTFont(original, recalcTimestamp=False)
    replace_glyphs(font, grids)
    rename(font)
    font.save(output)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
