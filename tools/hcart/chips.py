"""Casino chips in the thirteen denominations, and the four chips packs of the store."""

import math

from . import layout as L
from . import paint as P
from .paint import Canvas, font, mix, vgrad

# colour word, value label, body colour, stripe colour
DENOMINATIONS = [
    ("white", "20", 0xEDEBE4, 0x2F5DA8),
    ("yellow", "50", 0xF2C230, 0x7A4A0A),
    ("red", "100", 0xC0202E, 0xFFFFFF),
    ("blue", "500", 0x1F5FAF, 0xFFFFFF),
    ("grey", "1K", 0x8A8F98, 0xFFFFFF),
    ("green", "5K", 0x1E8C4A, 0xFFFFFF),
    ("orange", "20K", 0xE8781E, 0xFFFFFF),
    ("black", "100K", 0x1C1C20, 0xE8C15A),
    ("pink", "500K", 0xE5709C, 0xFFFFFF),
    ("purple", "1M", 0x6A2A9A, 0xF3D37A),
    ("burgandy", "5M", 0x7A1428, 0xF3D37A),
    ("lightblue", "10M", 0x6EC3EA, 0x12406A),
    ("brown", "50M", 0x6E4526, 0xF3D37A),
]


def chip_on(cv, cx, cy, r, body, stripe, label=None, tilt=1.0):
    """A chip seen from above (tilt 1) or flattened for stacks (tilt < 1)."""
    ry = r * tilt
    if tilt < 1:
        for k in range(3, 0, -1):
            cv.ellipse(cx - r, cy - ry + k * 1.2, cx + r, cy + ry + k * 1.2, mix(body, 0x000000, 0.45))
    disc = cv.ellipse_mask(cx - r, cy - ry, cx + r, cy + ry)
    cv.paint(disc, P.rgrad(cv, cx - r * 0.3, cy - ry * 0.35, r * 1.7, ry * 1.7,
                           [(0, mix(body, 0xFFFFFF, 0.3)), (0.6, body), (1, mix(body, 0x000000, 0.35))]))
    # edge stripes: six inlays around the rim
    for i in range(6):
        a0 = i / 6 * 2 * math.pi
        pts = []
        for j in range(7):
            a = a0 + (j / 6 - 0.5) * 0.42
            pts.append((cx + math.cos(a) * r * 0.98, cy + math.sin(a) * ry * 0.98))
        for j in range(6, -1, -1):
            a = a0 + (j / 6 - 0.5) * 0.42
            pts.append((cx + math.cos(a) * r * 0.7, cy + math.sin(a) * ry * 0.7))
        cv.paint(P.intersect(cv.polygon_mask(pts), disc), stripe)
    # inner ring and the centre inlay
    ri = r * 0.62
    cv.paint(cv.ellipse_mask(cx - ri, cy - ri * tilt, cx + ri, cy + ri * tilt), mix(body, 0x000000, 0.2))
    cv.paint(cv.ellipse_mask(cx - ri + 1, cy - (ri - 1) * tilt, cx + ri - 1, cy + (ri - 1) * tilt),
             vgrad(cv, [(0, mix(body, 0xFFFFFF, 0.55)), (1, mix(body, 0xFFFFFF, 0.15))], cy - ri, cy + ri))
    for k in range(24):
        a = k / 24 * 2 * math.pi
        cv.circle(cx + math.cos(a) * (ri - 2.2), cy + math.sin(a) * (ri - 2.2) * tilt, 0.45, (*P.rgba(stripe)[:3], 200))
    if label and tilt == 1.0:
        f = P.fit_font("black", label, ri * 1.5, ri * 0.9)
        ink = mix(body, 0x000000, 0.65) if body in (0xEDEBE4, 0xF2C230, 0x6EC3EA, 0xE5709C) else 0xFFFFFF
        if body == 0x1C1C20:
            ink = 0xE8C15A
        cv.text(cx, cy + 0.5, label, f, ink, anchor="mm")
    gloss = P.intersect(disc, cv.ellipse_mask(cx - r * 0.8, cy - ry * 0.95, cx + r * 0.6, cy + ry * 0.1))
    cv.paint(gloss, vgrad(cv, [(0, (255, 255, 255, 80)), (1, (255, 255, 255, 0))], cy - ry, cy))


def chip(word):
    w, h = L.SIZE["chip"]
    cv = Canvas(w, h)
    _, label, body, stripe = next(d for d in DENOMINATIONS if d[0] == word)
    cv.shadow(cv.ellipse_mask(2, 2, w - 2, h - 2), (0, 0, 0, 160), blur=3, off=(0, 1.5))
    chip_on(cv, w / 2, h / 2, w / 2 - 2.5, body, stripe, label)
    return cv.finish()


PACKS = [(1, "1,000", 1), (2, "2,500", 2), (3, "7,500", 4), (4, "20,000", 7)]


def chip_pack(n):
    w, h = L.SIZE["chip_pack"]
    cv = Canvas(w, h)
    _, amount, stacks = PACKS[n - 1]
    m = cv.rrect_mask(2, 2, w - 2, h - 2, 16)
    cv.shadow(m, (0, 0, 0, 190), blur=5, off=(0, 3))
    cv.paint(m, P.brass(cv, 2, h - 2))
    inner = cv.rrect_mask(5, 5, w - 5, h - 5, 13)
    cv.paint(inner, P.felt(cv, 70, h * 0.55, 140, 110, centre=0x227F48, edge=0x08321B, seed=100 + n))
    # stacks of chips: more and taller for the bigger packs
    colours = [DENOMINATIONS[i] for i in (2, 3, 5, 7, 6, 9, 8)]
    spots = [(64, 86), (40, 96), (88, 98), (28, 72), (100, 74), (64, 62), (52, 108)]
    for i in range(stacks):
        _, _, body, stripe = colours[i % len(colours)]
        sx, sy = spots[i]
        height = 3 + (n + i) % 3 + n
        for k in range(height):
            chip_on(cv, sx, sy - k * 4.2, 17, body, stripe, tilt=0.42)
    # the amount and the word CHIPS
    f = P.fit_font("black", amount, 150, 38)
    P.gold_text(cv, 206, 52, amount, f, anchor="mm", outline_w=1.8)
    cv.text(206, 88, "CHIPS", font("black", 20), 0xF6E7C1, anchor="mm", outline=0x0A2414, outline_w=1.2,
            shadow=(0, 0, 0, 150))
    if n == 4:
        cv.rrect(w - 92, 10, w - 12, 30, 10, vgrad(cv, [(0, 0xE74C3C), (1, 0x9E1F1F)], 10, 30))
        cv.text(w - 52, 20.5, "BEST VALUE", font("black", 10), 0xFFFFFF, anchor="mm")
    gloss = P.intersect(inner, cv.rrect_mask(8, 7, w - 8, h * 0.42, 10))
    cv.paint(gloss, vgrad(cv, [(0, (255, 255, 255, 45)), (1, (255, 255, 255, 0))], 7, h * 0.42))
    return cv.finish()


def regions():
    out = {d[0] + "chip": chip(d[0]) for d in DENOMINATIONS}
    for n in range(1, 5):
        out["chip_pack%d" % n] = chip_pack(n)
    return out
