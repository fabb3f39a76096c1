"""Packs named pictures into one atlas page and writes it as PNG + TextureAtlas XML."""

import os

from PIL import Image

PAD = 2          # pixels between regions, filled by repeating each region's edge
MAX_SIDE = 2048


def _extrude(page, im, x, y):
    w, h = im.size
    page.paste(im, (x, y))
    for i in range(1, PAD + 1):
        page.paste(im.crop((0, 0, w, 1)), (x, y - i))
        page.paste(im.crop((0, h - 1, w, h)), (x, y + h - 1 + i))
        page.paste(im.crop((0, 0, 1, h)), (x - i, y))
        page.paste(im.crop((w - 1, 0, w, h)), (x + w - 1 + i, y))
    for dx, dy, sx, sy in ((-1, -1, 0, 0), (1, -1, w - 1, 0), (-1, 1, 0, h - 1), (1, 1, w - 1, h - 1)):
        px = im.getpixel((sx, sy))
        for i in range(1, PAD + 1):
            for j in range(1, PAD + 1):
                page.putpixel((x + sx + dx * i, y + sy + dy * j), px)


def _shelf(items, width):
    """Places items (name, image) on shelves, tallest first; returns placements and the height."""
    order = sorted(items, key=lambda it: (-it[1].size[1], -it[1].size[0], it[0]))
    x = y = PAD
    shelf_h = 0
    places = []
    for name, im in order:
        w, h = im.size
        if x + w + PAD > width:
            x = PAD
            y += shelf_h + 2 * PAD
            shelf_h = 0
        places.append((name, im, x, y))
        x += w + 2 * PAD
        shelf_h = max(shelf_h, h)
    return places, y + shelf_h + PAD


def pack(items, out_dir, atlas_name, widths=(512, 1024, 2048)):
    """Writes out_dir/atlas_name.png and .xml; returns {name: (x, y, w, h)} and the page size."""
    names = [n for n, _ in items]
    assert len(names) == len(set(names)), "duplicate region in " + atlas_name
    best = None
    for width in widths:
        places, height = _shelf(items, width)
        if height > MAX_SIDE:
            continue
        area = width * height
        if best is None or area < best[0]:
            best = (area, width, height, places)
    if best is None:
        raise ValueError("atlas %s does not fit in %d x %d" % (atlas_name, MAX_SIDE, MAX_SIDE))
    _, width, height, places = best
    height = (height + 3) // 4 * 4
    page = Image.new("RGBA", (width, height), (0, 0, 0, 0))
    regions = {}
    for name, im, x, y in places:
        _extrude(page, im.convert("RGBA"), x, y)
        regions[name] = (x, y, im.size[0], im.size[1])
    os.makedirs(out_dir, exist_ok=True)
    page.save(os.path.join(out_dir, atlas_name + ".png"), "PNG", optimize=True)
    lines = ['<?xml version="1.0" encoding="utf-8"?>',
             '<TextureAtlas imagePath="%s.png">' % atlas_name]
    for name in sorted(regions, key=str.lower):
        x, y, w, h = regions[name]
        lines.append('  <SubTexture name="%s" x="%d" y="%d" width="%d" height="%d"/>' % (name, x, y, w, h))
    lines.append("</TextureAtlas>")
    with open(os.path.join(out_dir, atlas_name + ".xml"), "w", encoding="utf-8", newline="\n") as f:
        f.write("\n".join(lines) + "\n")
    return regions, (width, height)
