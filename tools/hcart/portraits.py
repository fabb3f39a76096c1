"""Dealer portraits and the default player picture, drawn as framed cartoon busts."""

from . import layout as L
from . import paint as P
from .paint import Canvas, mix, vgrad

SKIN = {"fair": 0xF1C7A5, "olive": 0xD9A77E, "tan": 0xC58A5E, "deep": 0x8D5A3B}


def _frame(cv, bg_top, bg_bottom):
    w, h = cv.w, cv.h
    outer = cv.rrect_mask(1, 1, w - 1, h - 1, 12)
    cv.paint(outer, P.brass(cv, 1, h - 1))
    inner = cv.rrect_mask(5, 5, w - 5, h - 5, 9)
    cv.paint(inner, vgrad(cv, [(0, bg_top), (1, bg_bottom)], 5, h - 5))
    cv.paint(inner, P.rgrad(cv, w / 2, h * 0.35, w * 0.55, h * 0.55, [(0, (255, 230, 180, 60)), (1, (0, 0, 0, 0))]))
    return inner


def _eyes(cv, cx, y, gap, color=0x2A1A10, lashes=False, brow=0x3A2416, brow_tilt=0.0, brow_w=2.2):
    for sx in (-1, 1):
        ex = cx + sx * gap
        cv.ellipse(ex - 3.4, y - 2.4, ex + 3.4, y + 2.6, 0xFFFFFF)
        cv.circle(ex, y + 0.2, 2.1, color)
        cv.circle(ex + 0.7, y - 0.6, 0.7, 0xFFFFFF)
        if lashes:
            cv.line([(ex - 3.8, y - 2), (ex + 3.8, y - 2.6)], 1.2, 0x1A0F0A)
        cv.line([(ex - 5, y - 6 - sx * brow_tilt), (ex + 5, y - 6.5 + sx * brow_tilt)], brow_w, brow)


def _bust(cv, skin, suit_color, shirt=0xF4F0E6, tie=None, neck_w=12, shoulders=(14, 86), collar=True):
    w, h = cv.w, cv.h
    cx = w / 2
    # shoulders and jacket
    cv.ellipse(shoulders[0], h * 0.74, shoulders[1], h * 1.25, vgrad(cv, [(0, mix(suit_color, 0xFFFFFF, 0.15)), (1, mix(suit_color, 0x000000, 0.4))], h * 0.74, h))
    cv.rrect(cx - neck_w / 2, h * 0.56, cx + neck_w / 2, h * 0.8, 4, mix(skin, 0x000000, 0.12))
    if collar:
        cv.polygon([(cx - 13, h * 0.76), (cx, h * 0.92), (cx + 13, h * 0.76), (cx + 8, h * 1.0), (cx - 8, h * 1.0)], shirt)
    if tie is not None:
        cv.polygon([(cx - 3.5, h * 0.8), (cx + 3.5, h * 0.8), (cx + 5, h * 1.0), (cx - 5, h * 1.0)], tie)
        cv.polygon([(cx - 4, h * 0.77), (cx + 4, h * 0.77), (cx + 2.5, h * 0.82), (cx - 2.5, h * 0.82)], mix(tie, 0x000000, 0.2))
    # lapels
    cv.polygon([(cx - 14, h * 0.76), (cx - 4, h * 1.0), (cx - 24, h * 1.0)], mix(suit_color, 0x000000, 0.25))
    cv.polygon([(cx + 14, h * 0.76), (cx + 4, h * 1.0), (cx + 24, h * 1.0)], mix(suit_color, 0x000000, 0.25))


def _head(cv, skin, cx, cy, rx, ry):
    face = cv.ellipse_mask(cx - rx, cy - ry, cx + rx, cy + ry)
    cv.paint(face, P.rgrad(cv, cx - rx * 0.3, cy - ry * 0.3, rx * 1.6, ry * 1.6, [(0, mix(skin, 0xFFFFFF, 0.18)), (0.7, skin), (1, mix(skin, 0x000000, 0.25))]))
    for sx in (-1, 1):
        cv.ellipse(cx + sx * rx - 3, cy - 3, cx + sx * rx + 3, cy + 6, mix(skin, 0x000000, 0.1))
    return face


def don():
    """An older gentleman: silver hair, a thin moustache, a black fedora and a red tie."""
    w, h = L.SIZE["portrait"]
    cv = Canvas(w, h)
    inner = _frame(cv, 0x4A1420, 0x1A060A)
    skin = SKIN["fair"]
    cx, cy = w / 2, 48
    body = Canvas(w, h)
    _bust(body, skin, 0x1C1C22, tie=0xB3121F)
    _head(body, skin, cx, cy, 17, 21)
    # silver hair at the temples
    body.ellipse(cx - 19, cy - 10, cx - 11, cy + 6, 0xC9CCD2)
    body.ellipse(cx + 11, cy - 10, cx + 19, cy + 6, 0xC9CCD2)
    _eyes(body, cx, cy - 2, 6.5, brow=0xB9BCC2, brow_tilt=0.8)
    body.polygon([(cx - 1.5, cy), (cx + 2.5, cy + 7), (cx - 1.5, cy + 7.5)], mix(skin, 0x000000, 0.2))
    body.polygon([(cx - 9, cy + 11), (cx, cy + 9), (cx + 9, cy + 11), (cx + 7, cy + 12.5), (cx, cy + 11), (cx - 7, cy + 12.5)], 0x9A9CA4)
    body.line([(cx - 5, cy + 15), (cx + 5, cy + 15)], 1.2, 0x7A3A2A)
    # fedora
    body.ellipse(cx - 30, cy - 21, cx + 30, cy - 11, vgrad(body, [(0, 0x2A2A30), (1, 0x0E0E12)], cy - 21, cy - 11))
    body.rrect(cx - 18, cy - 38, cx + 18, cy - 15, 8, vgrad(body, [(0, 0x34343C), (1, 0x141418)], cy - 38, cy - 15))
    body.rrect(cx - 18, cy - 22, cx + 18, cy - 16, 1, 0x8E1B2E)
    body.polygon([(cx - 6, cy - 38), (cx, cy - 33), (cx + 6, cy - 38)], 0x0E0E12)
    cv.paint(inner, body.im)
    return cv.finish()


def hound():
    """A broad-shouldered bruiser: shaved head, a full dark beard, a tweed waistcoat."""
    w, h = L.SIZE["portrait"]
    cv = Canvas(w, h)
    inner = _frame(cv, 0x1B3A4A, 0x08151C)
    skin = SKIN["tan"]
    cx, cy = w / 2, 47
    body = Canvas(w, h)
    _bust(body, skin, 0x6B5A3A, shirt=0xE8DCC4, neck_w=16, shoulders=(4, 96), tie=None)
    body.rrect(cx - 2, h * 0.8, cx + 2, h, 1, 0x2A1A10)
    head = _head(body, skin, cx, cy, 19, 21)
    body.paint(P.intersect(head, body.ellipse_mask(cx - 19, cy - 21, cx + 19, cy - 4)), (255, 255, 255, 30))
    # beard
    beard = body.polygon_mask([(cx - 19, cy + 1), (cx - 15, cy + 18), (cx - 6, cy + 26), (cx, cy + 28), (cx + 6, cy + 26),
                               (cx + 15, cy + 18), (cx + 19, cy + 1), (cx + 12, cy + 8), (cx - 12, cy + 8)])
    body.paint(beard, vgrad(body, [(0, 0x3A2618), (1, 0x1E120A)], cy, cy + 28))
    body.ellipse(cx - 6, cy + 10, cx + 6, cy + 15, 0x8A3A2A)
    _eyes(body, cx, cy - 3, 7, brow=0x1E120A, brow_tilt=-1.6, brow_w=3.2)
    body.polygon([(cx - 2.5, cy - 1), (cx + 3, cy + 7), (cx - 3, cy + 7.5)], mix(skin, 0x000000, 0.25))
    # a scar over the brow
    body.line([(cx + 10, cy - 12), (cx + 14, cy - 3)], 1.0, mix(skin, 0xFFFFFF, 0.4))
    body.circle(cx + 18, cy + 3, 1.6, 0xE8C15A)
    cv.paint(inner, body.im)
    return cv.finish()


def lucy():
    """A young woman: a copper-red bob, green eyes, an emerald gown and pearls."""
    w, h = L.SIZE["portrait"]
    cv = Canvas(w, h)
    inner = _frame(cv, 0x174A34, 0x061A10)
    skin = SKIN["fair"]
    cx, cy = w / 2, 50
    body = Canvas(w, h)
    hair = 0xB5471F
    body.rrect(cx - 24, cy - 26, cx + 24, cy + 16, 16, vgrad(body, [(0, mix(hair, 0xFFFFFF, 0.2)), (1, mix(hair, 0x000000, 0.3))], cy - 26, cy + 16))
    _bust(body, skin, 0x0F6B45, collar=False, neck_w=10, shoulders=(16, 84))
    body.ellipse(cx - 16, h * 0.76, cx + 16, h * 0.9, skin)
    for i in range(9):
        t = i / 8
        body.circle(cx - 13 + 26 * t, h * 0.8 + 5 * (1 - (2 * t - 1) ** 2), 1.8, 0xF7F2E8)
    _head(body, skin, cx, cy, 15, 19)
    body.polygon([(cx - 18, cy - 6), (cx - 10, cy - 22), (cx + 8, cy - 24), (cx + 20, cy - 8), (cx + 4, cy - 14)],
                 vgrad(body, [(0, mix(hair, 0xFFFFFF, 0.25)), (1, hair)], cy - 24, cy - 6))
    _eyes(body, cx, cy - 1, 6, color=0x1F7A45, lashes=True, brow=0x8A3418, brow_w=1.5)
    body.line([(cx, cy + 2), (cx + 1.5, cy + 6)], 1.1, mix(skin, 0x000000, 0.25))
    body.ellipse(cx - 5, cy + 9.5, cx + 5, cy + 13.5, 0xC8283C)
    body.circle(cx - 9, cy + 6, 3, (230, 120, 120, 70))
    body.circle(cx + 9, cy + 6, 3, (230, 120, 120, 70))
    body.circle(cx - 16, cy + 6, 2, 0xF7F2E8)
    body.circle(cx + 16, cy + 6, 2, 0xF7F2E8)
    cv.paint(inner, body.im)
    return cv.finish()


def brinda():
    """A poised woman: black hair in a high bun, a violet sari-style wrap and gold earrings."""
    w, h = L.SIZE["portrait"]
    cv = Canvas(w, h)
    inner = _frame(cv, 0x3A1A4A, 0x12061A)
    skin = SKIN["deep"]
    cx, cy = w / 2, 50
    body = Canvas(w, h)
    hair = 0x15100E
    body.circle(cx + 2, cy - 26, 11, vgrad(body, [(0, 0x3A302A), (1, hair)], cy - 37, cy - 15))
    _bust(body, skin, 0x6A2A8A, collar=False, neck_w=10, shoulders=(14, 86))
    body.polygon([(cx - 30, h), (cx + 10, h * 0.74), (cx + 34, h * 0.8), (cx + 2, h)], 0xD4A53A)
    body.ellipse(cx - 12, h * 0.74, cx + 12, h * 0.86, skin)
    _head(body, skin, cx, cy, 15, 19)
    body.polygon([(cx - 17, cy - 2), (cx - 14, cy - 18), (cx, cy - 22), (cx + 14, cy - 18), (cx + 17, cy - 2), (cx + 8, cy - 14), (cx - 8, cy - 14)], hair)
    _eyes(body, cx, cy - 1, 6, color=0x1A0F0A, lashes=True, brow=0x15100E, brow_w=1.8)
    body.circle(cx, cy - 10, 1.6, 0xC8283C)
    body.line([(cx, cy + 2), (cx + 1.5, cy + 6)], 1.1, mix(skin, 0x000000, 0.3))
    body.ellipse(cx - 5, cy + 9.5, cx + 5, cy + 13.5, 0x8A1A3A)
    for sx in (-1, 1):
        body.circle(cx + sx * 16, cy + 8, 2.6, 0xE8C15A)
        body.circle(cx + sx * 16, cy + 13, 1.8, 0xE8C15A)
    cv.paint(inner, body.im)
    return cv.finish()


def male():
    """The default player picture: a neutral silhouette under a conductor's cap."""
    w, h = L.SIZE["portrait"]
    cv = Canvas(w, h)
    inner = _frame(cv, 0x3A4250, 0x161A22)
    cx, cy = w / 2, 48
    body = Canvas(w, h)
    shade = vgrad(body, [(0, 0xB8C0CC), (1, 0x7A8494)], 20, h)
    body.ellipse(12, h * 0.72, 88, h * 1.3, shade)
    body.ellipse(cx - 17, cy - 20, cx + 17, cy + 22, shade)
    body.rrect(cx - 20, cy - 26, cx + 20, cy - 12, 6, 0x1E2A44)
    body.ellipse(cx - 24, cy - 16, cx + 24, cy - 8, 0x141C30)
    body.rrect(cx - 6, cy - 24, cx + 6, cy - 18, 2, 0xE8C15A)
    cv.paint(inner, body.im)
    return cv.finish()


def regions():
    return {"Don": don(), "dealer001": brinda(), "dealer002": lucy(), "dealer003": hound(), "Male": male()}
