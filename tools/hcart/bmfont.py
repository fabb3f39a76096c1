"""A bitmap font (BMFont XML and one PNG page): gold figures and letters for counters and captions."""

import os

import numpy as np
from PIL import Image, ImageDraw, ImageFont

from .paint import FACES, FONT_DIR

NAME = "harrow_gold"
FACE = "HarrowGold"
SIZE = 32
OUTLINE = 2
PAD = 2
PAGE_W = 512


def _glyph(fnt, ch):
    x0, y0, x1, y1 = fnt.getbbox(ch, anchor="ls", stroke_width=OUTLINE)
    w, h = max(1, x1 - x0) + 2 * PAD, max(1, y1 - y0) + 2 * PAD
    mask = Image.new("L", (w, h), 0)
    fill = Image.new("L", (w, h), 0)
    org = (PAD - x0, PAD - y0)
    ImageDraw.Draw(mask).text(org, ch, font=fnt, fill=255, anchor="ls", stroke_width=OUTLINE, stroke_fill=255)
    ImageDraw.Draw(fill).text(org, ch, font=fnt, fill=255, anchor="ls")
    # gold ramp over the glyph's height, dark brown outline
    top, mid, low = np.array([255, 246, 200]), np.array([242, 190, 60]), np.array([200, 130, 30])
    col = np.zeros((h, w, 3))
    for yy in range(h):
        t = yy / max(1, h - 1)
        c = top + (mid - top) * (t / 0.5) if t < 0.5 else mid + (low - mid) * ((t - 0.5) / 0.5)
        col[yy, :, :] = c
    f = np.asarray(fill, float)[..., None] / 255
    outline = np.array([42, 22, 6])
    rgb = outline * (1 - f) + col * f
    out = np.dstack([rgb, np.asarray(mask, float)]).clip(0, 255).astype(np.uint8)
    return Image.fromarray(out, "RGBA"), x0 - PAD, y0 - PAD


def write(out_dir):
    fnt = ImageFont.truetype(FONT_DIR + FACES["black"], SIZE)
    ascent, descent = fnt.getmetrics()
    base = ascent
    line_h = ascent + descent
    glyphs = []
    for code in range(32, 127):
        ch = chr(code)
        im, xoff, yoff = _glyph(fnt, ch)
        adv = int(round(fnt.getlength(ch))) + OUTLINE
        glyphs.append((code, im, xoff, base + yoff, adv))
    # shelf packing
    x = y = 1
    row_h = 0
    places = []
    for code, im, xo, yo, adv in glyphs:
        if x + im.width + 1 > PAGE_W:
            x, y, row_h = 1, y + row_h + 1, 0
        places.append((code, im, x, y, xo, yo, adv))
        x += im.width + 1
        row_h = max(row_h, im.height)
    page_h = 1
    while page_h < y + row_h + 1:
        page_h *= 2
    page = Image.new("RGBA", (PAGE_W, page_h), (0, 0, 0, 0))
    lines = ['<?xml version="1.0" encoding="utf-8"?>', "<font>",
             '  <info face="%s" size="%d" bold="1" italic="0" charset="" unicode="1" stretchH="100" smooth="1" aa="1" '
             'padding="0,0,0,0" spacing="1,1" outline="%d"/>' % (FACE, SIZE, OUTLINE),
             '  <common lineHeight="%d" base="%d" scaleW="%d" scaleH="%d" pages="1" packed="0"/>' % (line_h, base, PAGE_W, page_h),
             "  <pages>", '    <page id="0" file="%s.png"/>' % NAME, "  </pages>",
             '  <chars count="%d">' % len(places)]
    for code, im, x, y, xo, yo, adv in places:
        page.paste(im, (x, y))
        w, h = im.size
        if code == 32:
            w = h = 0
        lines.append('    <char id="%d" x="%d" y="%d" width="%d" height="%d" xoffset="%d" yoffset="%d" xadvance="%d" page="0" chnl="15"/>'
                     % (code, x, y, w, h, xo, yo, adv))
    lines += ["  </chars>", '  <kernings count="0"/>', "</font>"]
    os.makedirs(out_dir, exist_ok=True)
    page.save(os.path.join(out_dir, NAME + ".png"), "PNG", optimize=True)
    with open(os.path.join(out_dir, NAME + ".fnt"), "w", encoding="utf-8", newline="\n") as f:
        f.write("\n".join(lines) + "\n")
    return page
