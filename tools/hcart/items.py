"""The fourteen table accessories and the four logos of the free-chips offers."""

import math

from . import layout as L
from . import paint as P
from .paint import Canvas, font, mix, vgrad

GLASS = (225, 240, 255, 90)
GLASS_EDGE = (235, 245, 255, 200)


def _shadow_base(cv, cx, y, rx):
    cv.glow(cv.ellipse_mask(cx - rx, y - 3, cx + rx, y + 3), (0, 0, 0, 150), 2)


def _bottle(cv, cx, top, bottom, body, label, neck=8, width=22, cap=0xC9CCD2, label_text=None, label_ink=0xFFFFFF):
    _shadow_base(cv, cx, bottom, width * 0.6)
    sh = cv.mask()
    from PIL import ImageDraw
    d = ImageDraw.Draw(sh)
    d.rounded_rectangle(P.box(cx - width / 2, top + 24, cx + width / 2, bottom), radius=P.S(5), fill=255)
    d.polygon([(P.S(cx - width / 2), P.S(top + 30)), (P.S(cx - neck / 2), P.S(top + 12)), (P.S(cx + neck / 2), P.S(top + 12)),
               (P.S(cx + width / 2), P.S(top + 30))], fill=255)
    d.rectangle(P.box(cx - neck / 2, top + 2, cx + neck / 2, top + 16), fill=255)
    cv.paint(sh, hgrad_glass(cv, body, cx - width / 2, cx + width / 2))
    cv.rrect(cx - neck / 2 - 0.8, top, cx + neck / 2 + 0.8, top + 5, 1.5, cap)
    if label is not None:
        lm = P.intersect(sh, cv.shape_mask("rectangle", P.box(cx - width / 2, top + 34, cx + width / 2, top + 50)))
        cv.paint(lm, label)
        if label_text:
            f = P.fit_font("black", label_text, width - 4, 8)
            cv.text(cx, top + 42, label_text, f, label_ink, anchor="mm")
    cv.paint(P.intersect(sh, cv.shape_mask("rectangle", P.box(cx - width / 2 + 3, top + 6, cx - width / 2 + 6, bottom - 4))), (255, 255, 255, 90))


def hgrad_glass(cv, base, x0, x1):
    return P.hgrad(cv, [(0, P.mix(base, 0x000000, 0.35)), (0.3, P.mix(base, 0xFFFFFF, 0.25)), (0.55, base),
                        (1, P.mix(base, 0x000000, 0.45))], x0, x1)


def cola():
    cv = Canvas(*L.SIZE["accessory"])
    _bottle(cv, 36, 6, 68, (90, 30, 20, 235), (200, 20, 30, 255), neck=8, width=20, label_text="COLA")
    return cv.finish()


def beer():
    cv = Canvas(*L.SIZE["accessory"])
    _shadow_base(cv, 32, 66, 20)
    cv.arc(52, 40, 11, 270, 90, 4.5, GLASS_EDGE)
    body = cv.rrect_mask(14, 20, 50, 66, 5)
    cv.paint(body, vgrad(cv, [(0, 0xF2B632), (1, 0xC97A10)], 20, 66))
    for x in range(18, 48, 6):
        cv.paint(P.intersect(body, cv.ellipse_mask(x, 30, x + 2, 62)), (255, 240, 200, 60))
    foam = cv.mask()
    for bx, by, r in ((18, 20, 7), (27, 16, 8), (37, 17, 8), (46, 20, 6), (32, 22, 6)):
        foam = P.union(foam, cv.ellipse_mask(bx - r, by - r, bx + r, by + r))
    cv.paint(foam, vgrad(cv, [(0, 0xFFFFFF), (1, 0xEDE6D6)], 8, 28))
    cv.paint(P.subtract(body, P.inset(body, 1.5)), GLASS_EDGE)
    return cv.finish()


def cigar():
    cv = Canvas(*L.SIZE["accessory"])
    _shadow_base(cv, 36, 56, 28)
    pts = [(8, 48), (60, 36), (64, 40), (12, 54)]
    cv.polygon(pts, P.vgrad(cv, [(0, 0x9A6234), (1, 0x4A2A12)], 36, 54))
    cv.polygon([(30, 43), (38, 41), (40, 47), (32, 49)], 0xC8283C)
    cv.polygon([(31, 44), (37, 42.5), (38, 45.5), (32, 47)], 0xE8C15A)
    cv.circle(62, 38, 3, 0x3A3A3A)
    cv.circle(63, 37.5, 1.8, 0xFF7A2A)
    cv.glow(cv.ellipse_mask(58, 33, 68, 43), (255, 120, 40, 140), 3)
    for i in range(3):
        m = cv.ellipse_mask(58 - i * 6, 24 - i * 8, 66 - i * 6, 32 - i * 8)
        cv.paint(P.blur_mask(m, P.S(2)), (220, 220, 230, 110 - i * 30))
    return cv.finish()


def cigarette_pack():
    cv = Canvas(*L.SIZE["accessory"])
    _shadow_base(cv, 36, 66, 22)
    cv.rrect(18, 18, 54, 66, 3, vgrad(cv, [(0, 0xF4F0E6), (1, 0xD8D0C0)], 18, 66))
    cv.rrect(18, 18, 54, 34, 3, 0x8E1B2E)
    cv.rrect(18, 32, 54, 34, 0, 0xE8C15A)
    for i, x in enumerate((24, 31, 38)):
        cv.rrect(x, 8 + i, x + 6, 20, 1, 0xF4F0E6)
        cv.rrect(x, 8 + i, x + 6, 12 + i, 1, 0xD98A3A)
    cv.text(36, 50, "HC", font("serif_display", 13), 0x8E1B2E, anchor="mm")
    return cv.finish()


def _cup(cv, body, rim, liquid, saucer=True):
    if saucer:
        cv.ellipse(8, 56, 64, 68, vgrad(cv, [(0, 0xFFFFFF), (1, 0xC9C2B4)], 56, 68))
    cv.arc(52, 42, 8, 280, 80, 4, body)
    cup = cv.polygon_mask([(16, 30), (56, 30), (52, 58), (20, 58)])
    cv.paint(cup, P.hgrad(cv, [(0, 0xD8D0C0), (0.35, 0xFFFFFF), (1, 0xB8B0A0)], 16, 56))
    cv.ellipse(16, 26, 56, 34, rim)
    cv.ellipse(18, 27, 54, 33, liquid)


def coffee():
    cv = Canvas(*L.SIZE["accessory"])
    _cup(cv, 0xF4F0E6, 0xFFFFFF, 0x4A2A12)
    cv.rrect(16, 40, 56, 44, 0, (142, 27, 46, 200))
    for i, x in enumerate((28, 36, 44)):
        pts = [(x + math.sin(t / 3) * 2.5, 24 - t) for t in range(0, 16)]
        cv.line(pts, 1.6, (240, 240, 245, 150 - i * 20))
    return cv.finish()


def tea():
    cv = Canvas(*L.SIZE["accessory"])
    _cup(cv, 0xF4F0E6, 0xFFFFFF, 0xB8601E)
    cv.line([(30, 30), (26, 46)], 0.8, 0xEDE6D6)
    cv.rrect(22, 46, 30, 54, 1, 0x2E9E4F)
    cv.polygon([(36, 36), (44, 33), (48, 38), (40, 41)], 0x6FB23A)
    return cv.finish()


def _hookah(color):
    cv = Canvas(*L.SIZE["accessory"])
    _shadow_base(cv, 36, 68, 18)
    vase = cv.ellipse_mask(20, 40, 52, 68)
    cv.paint(vase, P.rgrad(cv, 30, 50, 26, 26, [(0, P.mix(color, 0xFFFFFF, 0.5)), (0.6, color), (1, P.mix(color, 0x000000, 0.5))]))
    cv.rrect(33, 14, 39, 44, 2, P.brass(cv, 14, 44))
    cv.ellipse(26, 30, 46, 36, P.brass(cv, 30, 36))
    cv.polygon([(28, 14), (44, 14), (40, 4), (32, 4)], 0x6A3A1A)
    cv.circle(36, 4, 3, 0xFF7A2A)
    cv.line([(39, 38), (56, 34), (62, 44), (60, 58)], 2.2, 0x3A2416)
    cv.rrect(57, 56, 63, 62, 2, P.brass(cv, 56, 62))
    return cv.finish()


def hookah_blue():
    return _hookah(0x2A7ACC)


def hookah_green():
    return _hookah(0x2E9E4F)


def _tall_glass(cv, liquid, garnish):
    _shadow_base(cv, 36, 66, 14)
    g = cv.polygon_mask([(20, 14), (52, 14), (48, 66), (24, 66)])
    cv.paint(g, GLASS)
    liq = P.intersect(g, cv.shape_mask("rectangle", P.box(0, 26, 72, 64)))
    cv.paint(liq, vgrad(cv, [(0, P.mix(liquid, 0xFFFFFF, 0.2)), (1, P.mix(liquid, 0x000000, 0.2))], 26, 64))
    for bx, by in ((30, 40), (40, 50), (34, 56), (42, 34)):
        cv.rrect(bx - 4, by - 4, bx + 4, by + 4, 1.5, (255, 255, 255, 70))
    cv.paint(P.subtract(g, P.inset(g, 1.2)), GLASS_EDGE)
    cv.line([(42, 4), (38, 40)], 2, 0xE74C3C)
    garnish(cv)


def mint_juice():
    cv = Canvas(*L.SIZE["accessory"])

    def leaves(cv):
        for x, y, a in ((24, 18, -0.6), (30, 14, 0.2), (22, 26, -0.2)):
            cv.polygon([(x, y), (x + 8 * math.cos(a), y - 8 * math.sin(a) - 3), (x + 12 * math.cos(a), y - 2), (x + 6, y + 3)], 0x3FA34D)
    _tall_glass(cv, 0xA6E08A, leaves)
    return cv.finish()


def orange_juice():
    cv = Canvas(*L.SIZE["accessory"])

    def slice_(cv):
        cv.circle(52, 18, 10, 0xF39C12)
        cv.circle(52, 18, 8, 0xFFD27A)
        for k in range(6):
            a = k / 6 * 2 * math.pi
            cv.line([(52, 18), (52 + math.cos(a) * 7, 18 + math.sin(a) * 7)], 0.8, 0xF39C12)
    _tall_glass(cv, 0xF5A623, slice_)
    return cv.finish()


def pipe():
    cv = Canvas(*L.SIZE["accessory"])
    _shadow_base(cv, 36, 60, 26)
    cv.line([(10, 30), (34, 40), (40, 42)], 4.5, 0x1A1210)
    cv.rrect(38, 28, 60, 58, 8, P.hgrad(cv, [(0, 0x4A2A12), (0.4, 0x9A6234), (1, 0x3A1E0A)], 38, 60))
    cv.ellipse(38, 24, 60, 32, 0x2A1A10)
    cv.ellipse(41, 25.5, 57, 30.5, 0xFF7A2A)
    cv.rrect(30, 37, 36, 43, 1, P.brass(cv, 37, 43))
    for i in range(3):
        m = cv.ellipse_mask(44 - i * 4, 12 - i * 6, 54 - i * 4, 20 - i * 6)
        cv.paint(P.blur_mask(m, P.S(2)), (220, 220, 230, 110 - i * 30))
    return cv.finish()


def martini():
    cv = Canvas(*L.SIZE["accessory"])
    _shadow_base(cv, 36, 67, 16)
    cv.polygon([(10, 12), (62, 12), (36, 40)], GLASS)
    cv.polygon([(14, 16), (58, 16), (36, 38)], (230, 240, 210, 180))
    cv.line([(36, 40), (36, 64)], 2, GLASS_EDGE)
    cv.ellipse(22, 62, 50, 68, GLASS_EDGE)
    cv.line([(10, 12), (62, 12)], 1.4, GLASS_EDGE)
    cv.line([(30, 6), (44, 26)], 1.2, 0x8A5A2A)
    cv.circle(40, 21, 5, 0x6B8E23)
    cv.circle(41.5, 19.5, 1.6, 0xC8283C)
    return cv.finish()


def wine():
    cv = Canvas(*L.SIZE["accessory"])
    _shadow_base(cv, 36, 67, 16)
    bowl = cv.ellipse_mask(18, 4, 54, 44)
    bowl = P.intersect(bowl, cv.shape_mask("rectangle", P.box(0, 10, 72, 72)))
    cv.paint(bowl, GLASS)
    cv.paint(P.intersect(bowl, cv.shape_mask("rectangle", P.box(0, 24, 72, 72))), vgrad(cv, [(0, 0x9E1F3A), (1, 0x4A0A18)], 24, 44))
    cv.paint(P.subtract(bowl, P.inset(bowl, 1.2)), GLASS_EDGE)
    cv.line([(36, 44), (36, 64)], 2, GLASS_EDGE)
    cv.ellipse(22, 62, 50, 68, GLASS_EDGE)
    return cv.finish()


def champagne():
    cv = Canvas(*L.SIZE["accessory"])
    _bottle(cv, 24, 4, 68, (20, 60, 30, 240), (232, 193, 90, 255), neck=7, width=20, cap=0xE8C15A, label_text="BRUT", label_ink=0x2A1A10)
    g = cv.polygon_mask([(46, 24), (60, 24), (56, 50), (50, 50)])
    cv.paint(g, GLASS)
    cv.paint(P.intersect(g, cv.shape_mask("rectangle", P.box(0, 30, 72, 72))), (245, 215, 120, 220))
    for by in (36, 42, 46):
        cv.circle(53, by, 0.9, (255, 255, 255, 200))
    cv.line([(53, 50), (53, 64)], 1.6, GLASS_EDGE)
    cv.ellipse(46, 62, 60, 67, GLASS_EDGE)
    return cv.finish()


ACCESSORIES = [("cola", cola), ("beer", beer), ("cigar", cigar), ("cigarette_pack", cigarette_pack), ("coffee", coffee),
               ("tea", tea), ("hookah_blue", hookah_blue), ("mint_juice", mint_juice), ("orange_juice", orange_juice),
               ("pipe", pipe), ("martini", martini), ("wine", wine), ("hookah_green", hookah_green), ("champagne", champagne)]


# --- logos of the free-chips offers -------------------------------------------------------------------

def _badge(base, draw_icon, caption):
    w, h = L.SIZE["offer_logo"]
    cv = Canvas(w, h)
    m = cv.rrect_mask(3, 3, w - 3, h - 3, 22)
    cv.shadow(m, (0, 0, 0, 180), blur=5, off=(0, 3))
    cv.paint(m, P.brass(cv, 3, h - 3))
    inner = cv.rrect_mask(6.5, 6.5, w - 6.5, h - 6.5, 19)
    cv.paint(inner, P.rgrad(cv, w * 0.4, h * 0.3, w, h, [(0, mix(base, 0xFFFFFF, 0.3)), (0.6, base), (1, mix(base, 0x000000, 0.5))]))
    draw_icon(cv, w / 2, h * 0.44)
    f = P.fit_font("black", caption, w - 20, 14)
    cv.text(w / 2, h * 0.82, caption, f, 0xFFFFFF, anchor="mm", outline=mix(base, 0x000000, 0.6), outline_w=1.2)
    gloss = P.intersect(inner, cv.rrect_mask(9, 8, w - 9, h * 0.46, 16))
    cv.paint(gloss, vgrad(cv, [(0, (255, 255, 255, 70)), (1, (255, 255, 255, 0))], 8, h * 0.46))
    return cv.finish()


def fblike():
    def thumb(cv, cx, cy):
        c = 0xFFFFFF
        cv.rrect(cx - 22, cy - 4, cx - 12, cy + 20, 2, c)
        cv.rrect(cx - 9, cy - 4, cx + 20, cy + 20, 5, c)
        cv.polygon([(cx - 9, cy - 2), (cx - 2, cy - 24), (cx + 5, cy - 22), (cx + 3, cy - 4)], c)
        for yy in (2, 9, 15):
            cv.line([(cx + 4, cy + yy), (cx + 20, cy + yy)], 1, 0x2F5DA8)
    return _badge(0x3E6FC4, thumb, "LIKE US")


def watchthevideo():
    def play(cv, cx, cy):
        cv.rrect(cx - 28, cy - 19, cx + 28, cy + 19, 6, 0x111111)
        for i in range(5):
            cv.rrect(cx - 26 + i * 11.5, cy - 17, cx - 20 + i * 11.5, cy - 13, 1, 0xF4F0E6)
            cv.rrect(cx - 26 + i * 11.5, cy + 13, cx - 20 + i * 11.5, cy + 17, 1, 0xF4F0E6)
        cv.polygon([(cx - 8, cy - 9), (cx + 12, cy), (cx - 8, cy + 9)], 0xE74C3C)
    return _badge(0x8E1B2E, play, "WATCH")


def mirthvale():
    def castle(cv, cx, cy):
        cv.polygon([(cx - 30, cy + 22), (cx - 6, cy - 4), (cx + 4, cy + 6), (cx + 18, cy - 8), (cx + 32, cy + 22)], 0x2F7A3A)
        cv.rrect(cx - 10, cy - 14, cx + 10, cy + 22, 1, 0xE8DCC4)
        cv.rrect(cx - 18, cy - 4, cx - 8, cy + 22, 1, 0xD8CCB0)
        cv.rrect(cx + 8, cy - 4, cx + 18, cy + 22, 1, 0xD8CCB0)
        for tx in (-18, 8):
            cv.polygon([(cx + tx - 1, cy - 4), (cx + tx + 5, cy - 16), (cx + tx + 11, cy - 4)], 0xC0392B)
        cv.polygon([(cx - 11, cy - 14), (cx, cy - 28), (cx + 11, cy - 14)], 0xC0392B)
        cv.rrect(cx - 3, cy + 10, cx + 3, cy + 22, 3, 0x3A2416)
        cv.circle(cx + 24, cy - 20, 4, 0xFFF1B8)
    return _badge(0x2A6AA8, castle, "MIRTHVALE")


def brambttp():
    def bramble(cv, cx, cy):
        for dx, dy in ((-9, 2), (0, -6), (9, 2), (-4, 10), (5, 10), (0, 2)):
            cv.circle(cx + dx, cy + dy, 7, P.rgrad(cv, cx + dx - 2, cy + dy - 2, 9, 9, [(0, 0x9B59B6), (1, 0x3A0F4A)]))
            cv.circle(cx + dx - 2, cy + dy - 2, 1.8, (255, 255, 255, 150))
        cv.polygon([(cx - 2, cy - 12), (cx - 14, cy - 26), (cx + 4, cy - 18)], 0x3FA34D)
        cv.polygon([(cx + 2, cy - 12), (cx + 16, cy - 24), (cx + 4, cy - 16)], 0x2E8B3E)
    return _badge(0x6A8A2A, bramble, "BRAMBO")


OFFER_LOGOS = [("fblike", fblike), ("watchthevideo", watchthevideo), ("mirthvale", mirthvale), ("brambttp", brambttp)]


def regions():
    out = {name: fn() for name, fn in ACCESSORIES}
    out.update({name: fn() for name, fn in OFFER_LOGOS})
    return out
