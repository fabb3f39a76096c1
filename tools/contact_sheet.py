#!/usr/bin/env python3
"""Draws every region of every texture atlas of the package, with its name, into one PNG.

    python3 tools/contact_sheet.py [--package DIR] [--out FILE] [--max-side N]

Regions are grouped by atlas and shown on a checkerboard (so transparency shows) at their own size,
or scaled down to fit --max-side; a scaled one says so in its caption.
"""

import argparse
import os
import sys
import xml.etree.ElementTree as ET

HERE = os.path.dirname(os.path.abspath(__file__))

try:
    from PIL import Image, ImageDraw, ImageFont
except ImportError:
    if os.path.exists("/usr/bin/python3") and os.path.realpath(sys.executable) != os.path.realpath("/usr/bin/python3"):
        os.execv("/usr/bin/python3", ["/usr/bin/python3"] + sys.argv)
    raise

FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
FONT_BOLD = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"


def atlases(package):
    for d, _, files in sorted(os.walk(package)):
        for f in sorted(files):
            if not f.endswith(".xml"):
                continue
            path = os.path.join(d, f)
            try:
                root = ET.parse(path).getroot()
            except ET.ParseError:
                continue
            if root.tag != "TextureAtlas":
                continue
            page = Image.open(os.path.join(d, root.get("imagePath"))).convert("RGBA")
            regions = [(s.get("name"), *(int(s.get(k)) for k in ("x", "y", "width", "height"))) for s in root.iter("SubTexture")]
            yield os.path.relpath(path, package), page, regions


def checker(w, h, size=8):
    im = Image.new("RGBA", (w, h), (70, 70, 78, 255))
    d = ImageDraw.Draw(im)
    for y in range(0, h, size):
        for x in range((y // size) % 2 * size, w, size * 2):
            d.rectangle([x, y, x + size - 1, y + size - 1], fill=(92, 92, 102, 255))
    return im


def sheet(package, max_side=240, width=1800):
    font = ImageFont.truetype(FONT, 12)
    head = ImageFont.truetype(FONT_BOLD, 18)
    blocks = []
    for name, page, regions in atlases(package):
        cells = []
        for rname, x, y, w, h in regions:
            im = page.crop((x, y, x + w, y + h))
            k = min(1.0, max_side / max(w, h))
            if k < 1:
                im = im.resize((max(1, int(w * k)), max(1, int(h * k))), Image.LANCZOS)
            caption = "%s  %dx%d%s" % (rname, w, h, "" if k == 1 else "  (shown at %d%%)" % round(k * 100))
            cw = max(im.width, int(font.getlength(caption))) + 16
            cells.append((im, caption, cw, im.height + 34))
        blocks.append(("%s  (%d regions, page %dx%d)" % (name, len(regions), page.width, page.height), cells))
    # lay out: a title line per atlas, then its cells in rows
    y = 10
    layout = []
    for title, cells in blocks:
        layout.append(("title", title, 10, y))
        y += 32
        x, row_h = 10, 0
        for im, caption, cw, ch in cells:
            if x + cw > width - 10:
                x, y, row_h = 10, y + row_h + 8, 0
            layout.append(("cell", (im, caption, cw, ch), x, y))
            x += cw + 8
            row_h = max(row_h, ch)
        y += row_h + 24
    out = Image.new("RGBA", (width, y + 10), (28, 28, 32, 255))
    d = ImageDraw.Draw(out)
    for kind, item, x, y in layout:
        if kind == "title":
            d.text((x, y), item, font=head, fill=(240, 220, 170, 255))
            continue
        im, caption, cw, ch = item
        bg = checker(cw, ch - 20)
        out.paste(bg, (x, y))
        out.alpha_composite(im, (x + (cw - im.width) // 2, y + 6))
        d.text((x + 4, y + ch - 18), caption, font=font, fill=(235, 235, 235, 255))
    return out


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--package", default=os.path.join(HERE, "..", "package"))
    ap.add_argument("--out", default=os.path.join(HERE, "..", "build-package", "contact_sheet.png"))
    ap.add_argument("--max-side", type=int, default=240)
    args = ap.parse_args()
    im = sheet(os.path.abspath(args.package), args.max_side)
    os.makedirs(os.path.dirname(os.path.abspath(args.out)), exist_ok=True)
    im.convert("RGB").save(args.out)
    print("wrote %s (%dx%d)" % (args.out, im.width, im.height))


if __name__ == "__main__":
    main()
