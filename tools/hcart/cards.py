"""Card faces: the blank face, the four suits, the rank signs in two colours and the card back."""

import math

from PIL import Image

from . import layout as L
from . import paint as P
from .paint import Canvas, font, mix, vgrad

RED = 0xC8102E
BLACK = 0x16161A
RANKS = ["a", "2", "3", "4", "5", "6", "7", "8", "9", "10", "j", "q", "k"]
SUITS = ["diamond", "club", "heart", "spade"]


def suit_mask(cv, suit, cx, cy, s):
    """The suit's shape, centred at cx, cy in a box of side s."""
    if suit == "diamond":
        # four gently bowed sides meeting in sharp points
        corners = [(cx, cy - s * 0.5), (cx + s * 0.38, cy), (cx, cy + s * 0.5), (cx - s * 0.38, cy)]
        pts = []
        for i in range(4):
            (x0, y0), (x1, y1) = corners[i], corners[(i + 1) % 4]
            mx, my = (x0 + x1) / 2, (y0 + y1) / 2
            # pull the middle of each side towards the centre
            mx += (cx - mx) * 0.12
            my += (cy - my) * 0.12
            for k in range(16):
                u = k / 16
                a = (1 - u) ** 2
                b = 2 * (1 - u) * u
                c = u ** 2
                pts.append((a * x0 + b * mx + c * x1, a * y0 + b * my + c * y1))
        return cv.polygon_mask(pts)
    if suit == "heart":
        pts = []
        for i in range(120):
            t = i / 120 * 2 * math.pi
            x = 16 * math.sin(t) ** 3
            y = -(13 * math.cos(t) - 5 * math.cos(2 * t) - 2 * math.cos(3 * t) - math.cos(4 * t))
            pts.append((cx + x / 34 * s, cy + (y + 1.5) / 34 * s))
        return cv.polygon_mask(pts)
    if suit == "spade":
        pts = []
        for i in range(120):
            t = i / 120 * 2 * math.pi
            x = 16 * math.sin(t) ** 3
            y = (13 * math.cos(t) - 5 * math.cos(2 * t) - 2 * math.cos(3 * t) - math.cos(4 * t))
            pts.append((cx + x / 34 * s, cy + (y - 4) / 34 * s))
        m = cv.polygon_mask(pts)
        stem = cv.polygon_mask([(cx - s * 0.04, cy + s * 0.08), (cx + s * 0.04, cy + s * 0.08),
                                (cx + s * 0.2, cy + s * 0.48), (cx - s * 0.2, cy + s * 0.48)])
        return P.union(m, stem)
    if suit == "club":
        r = s * 0.2
        m = cv.ellipse_mask(cx - r, cy - s * 0.46, cx + r, cy - s * 0.46 + 2 * r)
        for dx in (-1, 1):
            m = P.union(m, cv.ellipse_mask(cx + dx * s * 0.23 - r, cy - s * 0.12, cx + dx * s * 0.23 + r, cy - s * 0.12 + 2 * r))
        m = P.union(m, cv.ellipse_mask(cx - s * 0.12, cy - s * 0.2, cx + s * 0.12, cy + s * 0.1))
        stem = cv.polygon_mask([(cx - s * 0.04, cy), (cx + s * 0.04, cy), (cx + s * 0.19, cy + s * 0.48), (cx - s * 0.19, cy + s * 0.48)])
        return P.union(m, stem)
    raise ValueError(suit)


def _ink(suit):
    return RED if suit in ("diamond", "heart") else BLACK


def suit_picture(suit):
    w, h = L.SIZE["suit"]
    cv = Canvas(w, h)
    m = suit_mask(cv, suit, w / 2, h / 2, w * 0.92)
    base = _ink(suit)
    cv.paint(m, vgrad(cv, [(0, mix(base, 0xFFFFFF, 0.25)), (0.5, base), (1, mix(base, 0x000000, 0.35))], 0, h))
    hl = P.intersect(m, cv.ellipse_mask(w * 0.2, h * 0.06, w * 0.55, h * 0.42))
    cv.paint(P.blur_mask(hl, P.S(2)), (255, 255, 255, 70))
    return cv.finish()


def rank_picture(color_letter, token):
    w, h = L.SIZE["rank"]
    cv = Canvas(w, h)
    text = token.upper()
    base = RED if color_letter == "r" else BLACK
    size = h * 1.0
    face = "heavy"
    f = P.fit_font(face, text, w * (0.98 if len(text) > 1 else 0.8), size)
    cv.text(w / 2, h / 2 + 1, text, f, vgrad(cv, [(0, mix(base, 0xFFFFFF, 0.2)), (0.6, base), (1, mix(base, 0x000000, 0.3))], 0, h),
            anchor="mm")
    return cv.finish()


def card_bg():
    w, h = L.SIZE["card_bg"]
    cv = Canvas(w, h)
    m = cv.rrect_mask(1, 1, w - 1, h - 1, 8)
    cv.paint(m, 0x9A9488)
    inner = cv.rrect_mask(2, 2, w - 2, h - 2, 7)
    cv.paint(inner, vgrad(cv, [(0, 0xFFFFFF), (0.7, 0xFBF8F0), (1, 0xEDE6D6)], 0, h))
    line = P.subtract(cv.rrect_mask(5, 5, w - 5, h - 5, 5), cv.rrect_mask(6, 6, w - 6, h - 6, 4.5))
    cv.paint(line, (190, 150, 70, 120))
    return cv.finish()


def close_card():
    w, h = L.SIZE["close_card"]
    cv = Canvas(w, h)
    m = cv.rrect_mask(1, 1, w - 1, h - 1, 8)
    cv.paint(m, 0xF4EEDF)
    back = cv.rrect_mask(5, 5, w - 5, h - 5, 5)
    cv.paint(back, vgrad(cv, [(0, 0x8E1B2E), (1, 0x4E0A18)], 5, h - 5))
    lattice = cv.mask()
    from PIL import ImageDraw
    d = ImageDraw.Draw(lattice)
    for i in range(-h, w + h, 8):
        d.line([(P.S(i), 0), (P.S(i + h), P.S(h))], fill=255, width=P.S(0.8))
        d.line([(P.S(i + h), 0), (P.S(i), P.S(h))], fill=255, width=P.S(0.8))
    cv.paint(P.intersect(lattice, back), (240, 200, 120, 70))
    cv.paint(P.subtract(P.inset(back, 3), P.inset(back, 4)), (240, 200, 120, 200))
    cx, cy = w / 2, h / 2
    med = cv.ellipse_mask(cx - 22, cy - 22, cx + 22, cy + 22)
    cv.paint(med, P.brass(cv, cy - 22, cy + 22))
    cv.circle(cx, cy, 19, vgrad(cv, [(0, 0x6E1222), (1, 0x3A0610)], cy - 19, cy + 19))
    P.gold_text(cv, cx, cy + 1, "HC", font("serif_display", 20), anchor="mm", outline_w=0.8, shadow=None)
    for sx, sy, s in ((14, 16, "spade"), (w - 14, h - 16, "heart")):
        sm = suit_mask(cv, s, sx, sy, 10)
        cv.paint(sm, (240, 200, 120, 200))
    return cv.finish()


def card_face(suit, token, w=None, h=None):
    """A face composed the way the table composes it (for previews on the login picture)."""
    bg = card_bg()
    w = w or bg.width
    h = h or bg.height
    fx, fy = w / bg.width, h / bg.height
    out = bg.resize((w, h), Image.LANCZOS)
    s = suit_picture(suit)
    sw, sh = int(round(s.width * fx)), int(round(s.height * fy))
    s = s.resize((sw, sh), Image.LANCZOS)
    out.alpha_composite(s, (int((w - sw) / 2), int((h - sh / 2) / 15)))
    letter = "r" if suit in ("diamond", "heart") else "b"
    r = rank_picture(letter, token)
    rw, rh = int(round(sw * fx)), int(round(sh * fy))
    r = r.resize((rw, rh), Image.LANCZOS)
    out.alpha_composite(r, (int((w - rw) / 2), int((h - rh / 3) / 2)))
    return out


def regions():
    out = {"card_bg": card_bg(), "close_card": close_card()}
    for s in SUITS:
        out[s] = suit_picture(s)
    for letter in ("r", "b"):
        for t in RANKS:
            out["%s_%s" % (letter, t)] = rank_picture(letter, t)
    return out
