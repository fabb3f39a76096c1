"""Glossy buttons, round brass icon buttons and the icons drawn on them."""

import math

from . import paint as P
from .paint import Canvas, S, font, mix, rgba, vgrad

GREEN = 0x2E9E4F
RED = 0xC0392B
GOLD = 0xE2A72E
BURGUNDY = 0x8E1B2E
BLUE = 0x2F5DA8
LACQUER = 0x2B1A12
CREAM = 0xFFF4DC


def _body_stops(base, lift=(0.45, 0.08)):
    return [(0, mix(base, 0xFFFFFF, lift[0])), (0.45, mix(base, 0xFFFFFF, lift[1])), (0.55, base),
            (1, mix(base, 0x000000, 0.45))]


def glossy(w, h, base, caption=None, caption_size=None, face="black", caption_color=0xFFFFFF,
           outline=None, radius=None, brass_rim=True, icon=None, icon_w=0, text_dx=0, subcaption=None,
           icon_x=None, lift=(0.45, 0.08), gloss=(140, 18), glow=40):
    """A rounded, lit button with an optional caption drawn in and an optional icon at its left.

    icon_x: the icon's centre (default: a little in from the left end); lift: how much the body is
    lightened at its top and at the middle of its upper half; gloss: the opacity of the shine on the
    upper half, at its top and at its foot; glow: the opacity of the soft light along the bottom."""
    cv = Canvas(w, h)
    m = 3
    x0, y0, x1, y1 = m, m - 1, w - m, h - m - 1
    r = radius if radius is not None else (y1 - y0) / 2
    shape = cv.rrect_mask(x0, y0, x1, y1, r)
    cv.shadow(shape, (0, 0, 0, 160), blur=4, off=(0, 2.2))
    if brass_rim:
        cv.paint(shape, P.brass(cv, y0, y1))
    else:
        cv.paint(shape, mix(base, 0x000000, 0.55))
    inner = cv.rrect_mask(x0 + 2.2, y0 + 2.2, x1 - 2.2, y1 - 2.2, max(1, r - 2.2))
    cv.paint(inner, vgrad(cv, _body_stops(base, lift), y0 + 2, y1 - 2))
    # gloss on the upper half
    gy1 = y0 + (y1 - y0) * 0.52
    shine = P.intersect(inner, cv.rrect_mask(x0 + 5, y0 + 3.5, x1 - 5, gy1, max(1, r - 5)))
    cv.paint(shine, vgrad(cv, [(0, (255, 255, 255, gloss[0])), (1, (255, 255, 255, gloss[1]))], y0 + 3, gy1))
    # a soft light at the bottom edge
    if glow:
        low = P.intersect(inner, cv.ellipse_mask(x0 + w * 0.2, y1 - (y1 - y0) * 0.35, x1 - w * 0.2, y1 + (y1 - y0) * 0.2))
        cv.glow(low, (255, 255, 255, glow), 4)
    if icon is not None:
        icon(cv, icon_x if icon_x is not None else x0 + (y1 - y0) * 0.62, (y0 + y1) / 2, (y1 - y0) * 0.6)
    if caption:
        size = caption_size or (y1 - y0) * 0.46
        avail = (x1 - x0) - 16 - icon_w
        f = P.fit_font(face, caption, avail, size)
        cx = (x0 + x1) / 2 + icon_w / 2 + text_dx
        cy = (y0 + y1) / 2 + (-(y1 - y0) * 0.09 if subcaption else 0)
        cv.text(cx, cy, caption, f, caption_color, anchor="mm",
                outline=outline if outline is not None else mix(base, 0x000000, 0.65), outline_w=1.6,
                shadow=(0, 0, 0, 120), shadow_off=(0, 1.6), shadow_blur=1.5)
        if subcaption:
            sf = P.fit_font("semibold", subcaption, avail, (y1 - y0) * 0.2)
            cv.text(cx, y1 - (y1 - y0) * 0.2, subcaption, sf, mix(caption_color, base, 0.15), anchor="mm")
    return cv.finish()


def round_brass(size, icon, face_color=0x3A2416, plate=None):
    """A round button: a brass ring around a dark enamel face carrying an icon."""
    cv = Canvas(size, size)
    c = size / 2
    r = size / 2 - 3
    outer = cv.ellipse_mask(c - r, c - r - 0.5, c + r, c + r - 0.5)
    cv.shadow(outer, (0, 0, 0, 170), blur=4, off=(0, 2))
    cv.paint(outer, P.brass(cv, c - r, c + r))
    ri = r * 0.8
    face = cv.ellipse_mask(c - ri, c - ri, c + ri, c + ri)
    base = plate if plate is not None else face_color
    cv.paint(face, P.rgrad(cv, c - ri * 0.3, c - ri * 0.4, ri * 1.6, ri * 1.6,
                           [(0, mix(base, 0xFFFFFF, 0.3)), (0.6, base), (1, mix(base, 0x000000, 0.5))]))
    cv.ring(c, c, ri, ri - 1.2, (0, 0, 0, 120))
    icon(cv, c, c, ri * 1.25)
    gloss = P.intersect(face, cv.ellipse_mask(c - ri * 0.8, c - ri * 0.95, c + ri * 0.8, c + ri * 0.05))
    cv.paint(gloss, vgrad(cv, [(0, (255, 255, 255, 90)), (1, (255, 255, 255, 0))], c - ri, c))
    return cv.finish()


# --- icons: each draws centred at (cx, cy) within a square of side s -----------------------------
BRASS_LIGHT = 0xF3D37A


def icon_gear(cv, cx, cy, s, color=BRASS_LIGHT):
    teeth, r_out, r_in = 8, s * 0.46, s * 0.34
    pts = []
    for i in range(teeth * 4):
        a = i / (teeth * 4) * 2 * math.pi
        rr = r_out if (i % 4) in (1, 2) else r_in
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    m = cv.polygon_mask(pts)
    hole = cv.ellipse_mask(cx - s * 0.14, cy - s * 0.14, cx + s * 0.14, cy + s * 0.14)
    gear = P.subtract(m, hole)
    cv.shadow(gear, (0, 0, 0, 140), blur=1.5, off=(0, 1))
    cv.paint(gear, vgrad(cv, [(0, 0xFFF1B8), (1, color)], cy - s / 2, cy + s / 2))


def icon_share(cv, cx, cy, s, color=BRASS_LIGHT):
    a, b, c = (cx + s * 0.26, cy - s * 0.3), (cx - s * 0.28, cy), (cx + s * 0.26, cy + s * 0.3)
    cv.line([a, b, c], s * 0.09, color)
    for p in (a, b, c):
        cv.circle(p[0], p[1], s * 0.14, color)


def icon_backpack(cv, cx, cy, s, color=BRASS_LIGHT):
    cv.rrect(cx - s * 0.3, cy - s * 0.28, cx + s * 0.3, cy + s * 0.4, s * 0.12, color)
    cv.rrect(cx - s * 0.3, cy - s * 0.28, cx + s * 0.3, cy - s * 0.02, s * 0.12, mix(color, 0x000000, 0.2))
    cv.arc(cx, cy - s * 0.3, s * 0.15, 180, 360, s * 0.07, color)
    cv.rrect(cx - s * 0.07, cy - s * 0.06, cx + s * 0.07, cy + s * 0.06, 1.5, 0x3A2416)


def icon_cocktail(cv, cx, cy, s, color=BRASS_LIGHT):
    top = cy - s * 0.32
    cv.polygon([(cx - s * 0.34, top), (cx + s * 0.34, top), (cx, cy + s * 0.06)], color)
    cv.polygon([(cx - s * 0.26, top + s * 0.06), (cx + s * 0.26, top + s * 0.06), (cx, cy)], 0xC0392B)
    cv.line([(cx, cy), (cx, cy + s * 0.3)], s * 0.06, color)
    cv.rrect(cx - s * 0.18, cy + s * 0.28, cx + s * 0.18, cy + s * 0.36, 2, color)
    cv.line([(cx + s * 0.05, top - s * 0.12), (cx + s * 0.18, top + s * 0.12)], s * 0.04, 0xE8E0C8)
    cv.circle(cx + s * 0.06, top + s * 0.03, s * 0.08, 0x7DB343)


def icon_chips(cv, cx, cy, s):
    for i, col in enumerate((0x1F5FAF, 0xC0392B, 0x2E9E4F)):
        y = cy + s * 0.22 - i * s * 0.17
        cv.ellipse(cx - s * 0.36, y - s * 0.14, cx + s * 0.36, y + s * 0.14, mix(col, 0x000000, 0.35))
        cv.ellipse(cx - s * 0.36, y - s * 0.2, cx + s * 0.36, y + s * 0.08, col)
        for k in range(6):
            a = k / 6 * 2 * math.pi
            cv.ellipse(cx + math.cos(a) * s * 0.3 - s * 0.05, y - s * 0.06 + math.sin(a) * s * 0.1 - s * 0.03,
                       cx + math.cos(a) * s * 0.3 + s * 0.05, y - s * 0.06 + math.sin(a) * s * 0.1 + s * 0.03,
                       (255, 255, 255, 220))


def icon_back_arrow(cv, cx, cy, s, color=0xFFF4DC):
    pts = [(cx - s * 0.42, cy), (cx - s * 0.04, cy - s * 0.34), (cx - s * 0.04, cy - s * 0.13),
           (cx + s * 0.42, cy - s * 0.13), (cx + s * 0.42, cy + s * 0.13), (cx - s * 0.04, cy + s * 0.13),
           (cx - s * 0.04, cy + s * 0.34)]
    m = cv.polygon_mask(pts)
    cv.shadow(m, (0, 0, 0, 150), blur=1.5, off=(0, 1))
    cv.paint(m, color)


def icon_note(cv, cx, cy, s, color, crossed=False):
    cv.ellipse(cx - s * 0.3, cy + s * 0.1, cx - s * 0.04, cy + s * 0.3, color)
    cv.ellipse(cx + s * 0.1, cy + s * 0.02, cx + s * 0.36, cy + s * 0.22, color)
    cv.line([(cx - s * 0.06, cy + s * 0.2), (cx - s * 0.06, cy - s * 0.3)], s * 0.07, color)
    cv.line([(cx + s * 0.34, cy + s * 0.12), (cx + s * 0.34, cy - s * 0.38)], s * 0.07, color)
    cv.polygon([(cx - s * 0.09, cy - s * 0.34), (cx + s * 0.37, cy - s * 0.42), (cx + s * 0.37, cy - s * 0.28),
                (cx - s * 0.09, cy - s * 0.2)], color)
    if crossed:
        cv.line([(cx - s * 0.42, cy - s * 0.42), (cx + s * 0.42, cy + s * 0.42)], s * 0.1, 0x1A0F0A)
        cv.line([(cx - s * 0.42, cy - s * 0.42), (cx + s * 0.42, cy + s * 0.42)], s * 0.06, 0xE74C3C)


def icon_phone(cv, cx, cy, s, color, waves=True, crossed=False):
    cv.rrect(cx - s * 0.17, cy - s * 0.34, cx + s * 0.17, cy + s * 0.34, s * 0.06, color)
    cv.rrect(cx - s * 0.12, cy - s * 0.26, cx + s * 0.12, cy + s * 0.22, s * 0.02, 0x1A2733)
    cv.circle(cx, cy + s * 0.28, s * 0.03, 0x1A2733)
    if waves:
        for k, r in enumerate((0.28, 0.4)):
            cv.arc(cx, cy, s * r, -35, 35, s * 0.05, color)
            cv.arc(cx, cy, s * r, 145, 215, s * 0.05, color)
    if crossed:
        cv.line([(cx - s * 0.42, cy - s * 0.42), (cx + s * 0.42, cy + s * 0.42)], s * 0.1, 0x1A0F0A)
        cv.line([(cx - s * 0.42, cy - s * 0.42), (cx + s * 0.42, cy + s * 0.42)], s * 0.06, 0xE74C3C)


def icon_exit(cv, cx, cy, s, color):
    cv.rrect(cx - s * 0.36, cy - s * 0.38, cx + s * 0.06, cy + s * 0.38, 2, color)
    cv.rrect(cx - s * 0.3, cy - s * 0.32, cx, cy + s * 0.32, 1, 0x1A0F0A)
    cv.polygon([(cx - s * 0.3, cy - s * 0.32), (cx - s * 0.06, cy - s * 0.24), (cx - s * 0.06, cy + s * 0.4),
                (cx - s * 0.3, cy + s * 0.32)], mix(color, 0x000000, 0.25))
    cv.circle(cx - s * 0.11, cy + s * 0.02, s * 0.03, 0x1A0F0A)
    pts = [(cx + s * 0.44, cy), (cx + s * 0.2, cy - s * 0.2), (cx + s * 0.2, cy - s * 0.08), (cx + s * 0.02, cy - s * 0.08),
           (cx + s * 0.02, cy + s * 0.08), (cx + s * 0.2, cy + s * 0.08), (cx + s * 0.2, cy + s * 0.2)]
    cv.polygon(pts, 0xF3D37A)


def icon_check(cv, cx, cy, s, color=0xFFFFFF):
    cv.line([(cx - s * 0.36, cy + s * 0.02), (cx - s * 0.1, cy + s * 0.28), (cx + s * 0.38, cy - s * 0.28)],
            s * 0.16, mix(color, 0x000000, 0.7))
    cv.line([(cx - s * 0.36, cy), (cx - s * 0.1, cy + s * 0.26), (cx + s * 0.38, cy - s * 0.3)], s * 0.12, color)


def icon_cross(cv, cx, cy, s, color=0xFFFFFF):
    for a, b in (((-1, -1), (1, 1)), ((-1, 1), (1, -1))):
        cv.line([(cx + a[0] * s * 0.28, cy + a[1] * s * 0.28), (cx + b[0] * s * 0.28, cy + b[1] * s * 0.28)],
                s * 0.14, color)


def settings_plate(w, h, icon, caption, on, lamp=True):
    """A square brass-framed plate of the settings panel: an icon, a caption and a status lamp."""
    cv = Canvas(w, h)
    m = 4
    shape = cv.rrect_mask(m, m, w - m, h - m, 16)
    cv.shadow(shape, (0, 0, 0, 170), blur=5, off=(0, 3))
    cv.paint(shape, P.brass(cv, m, h - m))
    inner = cv.rrect_mask(m + 3, m + 3, w - m - 3, h - m - 3, 13)
    base = 0x2C4A3A if on else 0x3B2A24
    cv.paint(inner, vgrad(cv, [(0, mix(base, 0xFFFFFF, 0.22)), (0.5, base), (1, mix(base, 0x000000, 0.5))], m, h - m))
    icon(cv, w / 2, h * 0.4, h * 0.46)
    f = P.fit_font("black", caption, w - 20, 13)
    cv.text(w / 2, h * 0.8, caption, f, 0xFFF4DC if on else 0xC9B9A8, anchor="mm", outline=0x120A06, outline_w=1)
    if lamp:
        cv.circle(w - m - 13, m + 13, 5, 0x120A06)
        cv.circle(w - m - 13, m + 13, 3.8, 0x5CFF7A if on else 0x7A2A22)
    if lamp and on:
        cv.glow(cv.ellipse_mask(w - m - 21, m + 5, w - m - 5, m + 21), (92, 255, 122, 110), 5)
    gloss = P.intersect(inner, cv.rrect_mask(m + 6, m + 5, w - m - 6, h * 0.45, 10))
    cv.paint(gloss, vgrad(cv, [(0, (255, 255, 255, 60)), (1, (255, 255, 255, 0))], m, h * 0.45))
    return cv.finish()
