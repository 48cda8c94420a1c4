# SPDX-FileCopyrightText: 2026 Intersección Inversa developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Makes the layout's bitmap fonts from the free "MS Sans Serif" of fonts-wine.

The font holds bitmap strikes of 13, 16 and 20 pixels, but Qt offers only the first of
a font's strikes; written one strike to a file, each is offered at its own size. The
font has no bold face: bold is made as the original system draws a bitmap font in bold,
each glyph overstruck one pixel to the right and each advance one pixel wider.

Usage: layout_fonts.py SOURCE.ttf OUTPUT_DIR   (writes ms_sans_serif_<ppem>[_bold].ttf)
"""
import os
import sys

from fontTools.ttLib import TTFont


def overstrike(rows, width):
    """The rows of a glyph (lists of 0/1 pixels) overstruck one pixel to the right."""
    return [[(row[x] if x < width else 0) | (row[x - 1] if x >= 1 else 0)
             for x in range(width + 1)] for row in rows]


# The image formats whose rows are bit-aligned: rows of `width` pixels one after another,
# most significant bit first, with no padding between rows. The only ones read here.
BIT_ALIGNED_FORMATS = (2, 5, 7)


def pixels(data, width, height):
    bit = lambda i: (data[i // 8] >> (7 - i % 8)) & 1
    return [[bit(r * width + x) for x in range(width)] for r in range(height)]


def packed(rows, width):
    data = bytearray((len(rows) * width + 7) // 8)
    for r, row in enumerate(rows):
        for x, on in enumerate(row):
            if on:
                i = r * width + x
                data[i // 8] |= 0x80 >> (i % 8)
    return bytes(data)


def embolden(font):
    """Overstrikes every glyph of the font's one strike; widens advances by a pixel."""
    strike = font["EBLC"].strikes[0]
    data = font["EBDT"].strikeData[0]
    for sub in strike.indexSubTables:
        if sub.imageFormat not in BIT_ALIGNED_FORMATS:
            sys.exit(f"layout_fonts.py: strike of {strike.bitmapSizeTable.ppemY} px has "
                     f"images in format {sub.imageFormat}, not bit-aligned; cannot embolden")
        shared = getattr(sub, "metrics", None)  # constant metrics of the whole range
        for name in sub.names:
            glyph = data[name]
            glyph.decompile()
            metrics = shared if shared is not None else glyph.metrics
            rows = overstrike(pixels(glyph.imageData, metrics.width, metrics.height),
                              metrics.width)
            glyph.imageData = packed(rows, metrics.width + 1)
            if shared is None:
                metrics.width += 1
                metrics.Advance += 1
        if shared is not None:
            shared.width += 1
            shared.horiAdvance += 1
            sub.imageSize = max(len(data[name].imageData) for name in sub.names)
    # The outlines' advances follow, for whoever lays text out by them.
    hmtx = font["hmtx"]
    per_pixel = font["head"].unitsPerEm / strike.bitmapSizeTable.ppemY
    for name, (advance, lsb) in hmtx.metrics.items():
        hmtx.metrics[name] = (round(advance + per_pixel), lsb)
    font["OS/2"].usWeightClass = 700
    font["OS/2"].fsSelection = (font["OS/2"].fsSelection & ~0x40) | 0x20
    font["head"].macStyle |= 1
    names = font["name"]
    family = names.getDebugName(1)
    for record in names.names:
        if record.nameID == 2:
            names.setName("Bold", 2, record.platformID, record.platEncID, record.langID)
        elif record.nameID == 4:
            names.setName(family + " Bold", 4, record.platformID, record.platEncID,
                          record.langID)
        elif record.nameID == 6:
            names.setName(family.replace(" ", "") + "-Bold", 6, record.platformID,
                          record.platEncID, record.langID)


def main(source, out_dir):
    os.makedirs(out_dir, exist_ok=True)
    count = len(TTFont(source)["EBLC"].strikes)
    for index in range(count):
        for bold in (False, True):
            font = TTFont(source)
            ppem = font["EBLC"].strikes[index].bitmapSizeTable.ppemY
            images = font["EBDT"].strikeData[index]  # read while the index is whole
            font["EBLC"].strikes = [font["EBLC"].strikes[index]]
            font["EBDT"].strikeData = [images]
            if "EBSC" in font:
                del font["EBSC"]
            if bold:
                embolden(font)
            name = f"ms_sans_serif_{ppem}{'_bold' if bold else ''}.ttf"
            font.save(os.path.join(out_dir, name))


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
