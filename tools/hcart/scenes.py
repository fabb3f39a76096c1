"""Large pictures: backgrounds, the station, the locomotive, panels, banners and the table's bet area."""

import math

import numpy as np

from . import layout as L
from . import paint as P
from .paint import Canvas, font, mix, rgba, vgrad

NIGHT = [(0, 0x050817), (0.45, 0x101739), (0.8, 0x2A2452), (1, 0x4A2F55)]


# --- the locomotive ---------------------------------------------------------------------------------

def locomotive(cv, x, rail_y, k=1.0, lamp=True, steam=True, seed=5):
    """A steam locomotive with its tender, facing right; x is the rear of the tender, rail_y the rail."""
    def X(v):
        return x + v * k

    def Y(v):
        return rail_y - v * k

    green, green_d, green_l = 0x16402C, 0x0A2116, 0x2F6B4A
    black = 0x14110F
    gold = 0xE8C15A
    red = 0x9E1F1F
    # tender
    cv.rrect(X(0), Y(92), X(96), Y(26), 6 * k, vgrad(cv, [(0, green_l), (0.3, green), (1, green_d)], Y(92), Y(26)))
    cv.rrect(X(4), Y(88), X(92), Y(84), 2 * k, gold)
    cv.polygon([(X(8), Y(92)), (X(22), Y(104)), (X(40), Y(99)), (X(58), Y(107)), (X(76), Y(100)), (X(90), Y(92))], 0x0B0B0D)
    cv.text(X(48), Y(58), "HC", font("serif_display", 20 * k), gold, anchor="mm")
    cv.rrect(X(-6), Y(30), X(102), Y(20), 2 * k, black)
    # cab
    cv.rrect(X(100), Y(132), X(168), Y(26), 4 * k, vgrad(cv, [(0, green_l), (0.4, green), (1, green_d)], Y(132), Y(26)))
    cv.rrect(X(94), Y(140), X(174), Y(130), 4 * k, black)
    win = cv.rrect_mask(X(112), Y(122), X(156), Y(88), 5 * k)
    cv.paint(win, vgrad(cv, [(0, 0xFFE9A8), (1, 0xF0A53C)], Y(122), Y(88)))
    cv.glow(win, (255, 200, 100, 120), 10 * k)
    cv.line([(X(134), Y(122)), (X(134), Y(88))], 2.5 * k, black)
    cv.rrect(X(100), Y(80), X(168), Y(76), 1, gold)
    # boiler
    by0, by1 = Y(118), Y(52)
    cv.rrect(X(166), by0, X(330), by1, 30 * k, vgrad(cv, [(0, green_d), (0.15, green_l), (0.4, green), (1, black)], by0, by1))
    for bx in (200, 244, 288):
        cv.rrect(X(bx), by0 + 1, X(bx + 5), by1 - 1, 1, vgrad(cv, [(0, 0xFFF1B8), (0.5, gold), (1, 0x6B4A12)], by0, by1))
    # smokebox and front
    cv.rrect(X(316), Y(122), X(352), Y(48), 14 * k, vgrad(cv, [(0, 0x2A2A2E), (0.3, 0x3B3B42), (1, black)], Y(122), Y(48)))
    cv.circle(X(352), Y(86), 4 * k, gold)
    # domes and chimney
    cv.ellipse(X(216), Y(136), X(250), Y(110), vgrad(cv, [(0, 0xFFF1B8), (0.4, gold), (1, 0x6B4A12)], Y(136), Y(110)))
    cv.ellipse(X(262), Y(130), X(286), Y(112), vgrad(cv, [(0, green_l), (1, green_d)], Y(130), Y(112)))
    cv.polygon([(X(304), Y(120)), (X(326), Y(120)), (X(330), Y(164)), (X(300), Y(164))], vgrad(cv, [(0, 0x3B3B42), (1, black)], Y(164), Y(120)))
    cv.rrect(X(296), Y(172), X(334), Y(162), 3 * k, 0x2A2A2E)
    cv.rrect(X(296), Y(166), X(334), Y(163), 1, gold)
    # headlamp
    if lamp:
        beam = cv.polygon_mask([(X(356), Y(140)), (X(480), Y(176)), (X(480), Y(100))])
        cv.paint(P.blur_mask(beam, P.S(10 * k)), (255, 236, 170, 70))
    cv.rrect(X(338), Y(148), X(358), Y(128), 4 * k, 0x2A2A2E)
    lm = cv.ellipse_mask(X(348), Y(146), X(360), Y(130))
    cv.glow(lm, (255, 240, 180, 230), 8 * k)
    cv.paint(lm, 0xFFF8D8)
    # running board, frame and buffer beam
    cv.rrect(X(100), Y(54), X(356), Y(44), 2 * k, black)
    cv.rrect(X(100), Y(46), X(356), Y(43), 1, red)
    cv.rrect(X(352), Y(52), X(366), Y(30), 2 * k, red)
    # pilot (cow catcher)
    cv.polygon([(X(352), Y(34)), (X(384), Y(2)), (X(352), Y(2))], 0x2A2A2E)
    for i in range(4):
        cv.line([(X(356 + i * 6), Y(30 - i * 6)), (X(356 + i * 6), Y(3))], 1.6 * k, 0x55555C)
    # wheels
    def wheel(cx, r):
        cy = Y(r)
        cv.circle(X(cx), cy, r * k, black)
        cv.circle(X(cx), cy, (r - 2.5) * k, red)
        cv.circle(X(cx), cy, (r - 5) * k, 0x3A0C0C)
        for i in range(10):
            a = i / 10 * 2 * math.pi + 0.2
            cv.line([(X(cx), cy), (X(cx) + math.cos(a) * (r - 5) * k, cy + math.sin(a) * (r - 5) * k)], 1.8 * k, red)
        cv.circle(X(cx), cy, 4.5 * k, gold)
    for cx in (24, 72):
        wheel(cx, 14)
    for cx in (196, 250, 304):
        wheel(cx, 24)
    wheel(344, 13)
    cv.line([(X(190), Y(18)), (X(310), Y(18))], 4.5 * k, 0xB8B8C0)
    cv.line([(X(250), Y(24)), (X(330), Y(30))], 4 * k, 0x9A9AA2)
    # steam
    if steam:
        rng = np.random.default_rng(seed)
        for i in range(9):
            t = i / 8
            sx = X(316 - t * 230 + rng.random() * 14)
            sy = Y(178 + t * 18 + math.sin(t * 5) * 6 + rng.random() * 6)
            r = (10 + t * 18) * k
            m = cv.ellipse_mask(sx - r * 1.3, sy - r, sx + r * 1.3, sy + r)
            cv.paint(P.blur_mask(m, P.S(6 * k)), (230, 232, 240, int(150 - t * 90)))


def rails(cv, y, x0=0, x1=None, k=1.0):
    x1 = cv.w if x1 is None else x1
    for i in range(int((x1 - x0) / (16 * k)) + 2):
        sx = x0 + i * 16 * k
        cv.rrect(sx, y + 1 * k, sx + 10 * k, y + 7 * k, 1, 0x2B1E16)
    cv.rrect(x0, y - 2 * k, x1, y + 2 * k, 1, vgrad(cv, [(0, 0xC9CCD6), (1, 0x4A4D57)], y - 2 * k, y + 2 * k))


# --- backgrounds -------------------------------------------------------------------------------------

def night_sky(cv, h, seed):
    cv.paint(cv.shape_mask("rectangle", P.box(0, 0, cv.w, h)), vgrad(cv, NIGHT, 0, h))
    P.stars(cv, 140, seed, y_max=h * 0.75)


def moon(cv, x, y, r):
    cv.glow(cv.ellipse_mask(x - r * 2.6, y - r * 2.6, x + r * 2.6, y + r * 2.6), (255, 240, 200, 60), r * 1.5)
    cv.circle(x, y, r, vgrad(cv, [(0, 0xFFFBE8), (1, 0xE8D9B0)], y - r, y + r))
    for dx, dy, rr in ((-0.3, -0.2, 0.22), (0.25, 0.15, 0.16), (-0.05, 0.4, 0.12)):
        cv.circle(x + dx * r, y + dy * r, rr * r, (200, 188, 150, 90))


def hills(cv, y, color, amp, seed, step=12):
    rng = np.random.default_rng(seed)
    pts = [(0, cv.h)]
    v = 0.0
    for i in range(int(cv.w / step) + 2):
        v = v * 0.7 + (rng.random() - 0.5) * amp
        pts.append((i * step, y + v))
    pts.append((cv.w, cv.h))
    cv.polygon(pts, color)


def bg_screen():
    w, h = L.SIZE["bg_screen"]
    cv = Canvas(w, h)
    night_sky(cv, 600, 11)
    hills(cv, 470, 0x1B1838, 40, 2, 20)
    hills(cv, 520, 0x120F26, 26, 3, 14)
    # the station floor: dark boards lit by two lamps
    floor = cv.shape_mask("rectangle", P.box(0, 560, w, h))
    cv.paint(floor, P.wood(cv, base=0x3A1A0E, dark=0x1C0B05, light=0x5A2A14, seed=7, grain=40))
    cv.paint(floor, vgrad(cv, [(0, (0, 0, 0, 40)), (1, (0, 0, 0, 170))], 560, h))
    for gx in (90, 390):
        cv.paint(floor, P.rgrad(cv, gx, 590, 170, 150, [(0, (255, 200, 120, 60)), (1, (255, 200, 120, 0))]))
    # platform edge with its safety line
    cv.rrect(0, 548, w, 566, 0, vgrad(cv, [(0, 0x8A8276), (1, 0x4C463E)], 548, 566))
    cv.rrect(0, 552, w, 556, 0, 0xE0B43C)
    for i in range(0, w, 24):
        cv.rrect(i, 560, i + 1, 566, 0, (0, 0, 0, 90))
    vig = P.rgrad(cv, w / 2, h * 0.45, w * 0.95, h * 0.75, [(0, (0, 0, 0, 0)), (0.7, (0, 0, 0, 30)), (1, (0, 0, 0, 160))])
    cv.paint(cv.shape_mask("rectangle", P.box(0, 0, w, h)), vig)
    return cv.finish()


def title_logo(cv, cx, y, scale=1.0):
    """HARROW CLUB in gold with the game's line beneath."""
    f = font("serif_display", 54 * scale)
    P.gold_text(cv, cx, y, "HARROW CLUB", f, anchor="mt", outline=0x1A0C04, outline_w=2.2)
    f2 = font("black", 19 * scale)
    line_y = y + 70 * scale
    cv.text(cx, line_y, "THREE CARD POKER  ·  NIGHT EXPRESS", f2, 0xF6E7C1, anchor="mt",
            outline=0x1A0C04, outline_w=1.2, shadow=(0, 0, 0, 160))
    for sx in (-1, 1):
        cv.line([(cx + sx * 60 * scale, line_y + 32 * scale), (cx + sx * 200 * scale, line_y + 32 * scale)], 1.4, 0xC9962E)
        cv.polygon([(cx + sx * 48 * scale, line_y + 32 * scale), (cx + sx * 54 * scale, line_y + 27 * scale),
                    (cx + sx * 60 * scale, line_y + 32 * scale), (cx + sx * 54 * scale, line_y + 37 * scale)], 0xE8C15A)


def fan_of_cards(cv, cx, cy, scale=1.0):
    from .cards import card_face
    # The faces carry their rank in the middle, so the cards spread far enough apart for every rank
    # to show beside the card that lies over it.
    for i, (suit, rank, ang) in enumerate((("spade", "a", 14), ("heart", "k", 0), ("diamond", "q", -14))):
        face = card_face(suit, rank, 70, 98).rotate(ang, resample=3, expand=True)
        off = (i - 1) * 56 * scale
        cv.paste(face.resize((int(face.width * scale), int(face.height * scale)), 1), cx + off - face.width * scale / 2,
                 cy - face.height * scale / 2 + abs(i - 1) * 8)


def login_screen():
    w, h = L.SIZE["login_screen"]
    cv = Canvas(w, h)
    # a soft warm halo behind the logo so it reads on the night sky
    cv.paint(cv.shape_mask("rectangle", P.box(0, 0, w, h)),
             P.rgrad(cv, w / 2, 84, 250, 84, [(0, (255, 190, 90, 64)), (1, (255, 190, 90, 0))]))
    title_logo(cv, w / 2, 14)
    # the train crossing a stone viaduct
    for i in range(7):
        ax = i * 72 - 12
        cv.rrect(ax, 330, ax + 72, 450, 0, vgrad(cv, [(0, 0x3C3448), (1, 0x1C1826)], 330, 450))
        arch = cv.ellipse_mask(ax + 10, 356, ax + 62, 470)
        cv.paint(arch, (8, 8, 22, 255))
    cv.rrect(0, 318, w, 334, 0, vgrad(cv, [(0, 0x5A5068), (1, 0x2A2438)], 318, 334))
    rails(cv, 318)
    locomotive(cv, 46, 316, 1.0, seed=9)
    fan_of_cards(cv, w / 2, 374, 0.95)
    # the viaduct fades into the night at the bottom, where the background shows again
    return P.fade_alpha(cv.finish(), 418, h, 1.0, 0.0)


def wood_panel(w, h, title=None, subtitle=None, radius=22, seed=4):
    """A mahogany board in a brass frame, with an engraved title plate."""
    cv = Canvas(w, h)
    m = 6
    outer = cv.rrect_mask(m, m, w - m, h - m, radius)
    cv.shadow(outer, (0, 0, 0, 200), blur=8, off=(0, 4))
    cv.paint(outer, P.brass(cv, m, h - m))
    inner = cv.rrect_mask(m + 5, m + 5, w - m - 5, h - m - 5, radius - 4)
    cv.paint(inner, P.wood(cv, seed=seed))
    cv.paint(inner, P.rgrad(cv, w / 2, h * 0.3, w * 0.8, h * 0.9, [(0, (255, 210, 150, 40)), (1, (0, 0, 0, 120))]))
    cv.paint(P.subtract(inner, P.inset(inner, 2)), (0, 0, 0, 110))
    for cx, cy in ((m + 14, m + 14), (w - m - 14, m + 14), (m + 14, h - m - 14), (w - m - 14, h - m - 14)):
        cv.circle(cx, cy, 4, P.rgrad(cv, cx - 1, cy - 1, 5, 5, [(0, 0xFFF1B8), (1, 0x6B4A12)]))
    if title:
        tf = font("serif_display", 30)
        P.gold_text(cv, w / 2, 30, title, tf, anchor="mt")
    if subtitle:
        cv.text(w / 2, 78, subtitle, font("semibold", 18), 0xF2E3C6, anchor="mt", shadow=(0, 0, 0, 180))
    return cv


def welcome_screen():
    w, h = L.SIZE["welcome_screen"]
    cv = wood_panel(w - 20, h, "WELCOME ABOARD", "Tell the conductor your name, traveller")
    full = Canvas(w, h)
    full.paste(cv.finish(), 10, 0)
    ix, iy, iw, ih = L.WELCOME_INPUT
    iy -= L.LOGIN_BG_Y
    # a ticket stub behind the name field
    t = full.rrect_mask(ix - 26, iy - 56, ix + iw + 26, iy + ih + 22, 10)
    full.shadow(t, (0, 0, 0, 150), blur=4, off=(0, 2))
    full.paint(t, vgrad(full, [(0, 0xF6E7C1), (1, 0xE0C99A)], iy - 56, iy + ih + 22))
    full.paint(P.subtract(t, P.inset(t, 1.5)), (120, 80, 30, 200))
    for yy in range(int(iy - 50), int(iy + ih + 18), 8):
        full.circle(ix - 14, yy, 1.4, (120, 80, 30, 160))
        full.circle(ix + iw + 14, yy, 1.4, (120, 80, 30, 160))
    full.text(ix, iy - 44, "PASSENGER NAME", font("black", 15), 0x5A2412, anchor="la")
    full.text(ix + iw, iy - 44, "No. 0213", font("semibold", 14), 0x8A5A2A, anchor="ra")
    full.text(w / 2, iy + ih + 40, "up to 8 letters", font("semibold", 14), 0xD8C7A8, anchor="mt")
    return full.finish()


def gameselection_screen():
    w, h = L.SIZE["gameselection_screen"]
    cv = Canvas(w, h)
    night_sky(cv, h, 21)
    # station canopy: iron columns and a glass-and-iron roof edge
    roof_y = 64
    cv.polygon([(0, roof_y), (w, roof_y), (w, roof_y + 30), (0, roof_y + 30)], vgrad(cv, [(0, 0x2B2F3A), (1, 0x171920)], roof_y, roof_y + 30))
    for i in range(0, w, 20):
        cv.polygon([(i, roof_y + 30), (i + 10, roof_y + 40), (i + 20, roof_y + 30)], 0x171920)
    for cx in (40, 240, 440):
        cv.rrect(cx - 5, roof_y + 30, cx + 5, 340, 2, vgrad(cv, [(0, 0x3A3F4C), (1, 0x1E2028)], 0, 340))
        cv.rrect(cx - 9, 330, cx + 9, 344, 2, 0x2A2D36)
    # hanging lamps with warm light
    for lx in (140, 340):
        cv.line([(lx, roof_y + 30), (lx, roof_y + 56)], 1.5, 0x111111)
        glow = cv.shape_mask("rectangle", P.box(0, roof_y + 30, w, h))
        cv.paint(glow, P.rgrad(cv, lx, roof_y + 70, 130, 170, [(0, (255, 205, 120, 80)), (1, (255, 205, 120, 0))]))
        cv.polygon([(lx - 10, roof_y + 58), (lx + 10, roof_y + 58), (lx + 6, roof_y + 72), (lx - 6, roof_y + 72)], 0x1A1A1A)
        cv.circle(lx, roof_y + 68, 5, 0xFFF1C0)
    # the station clock
    cx, cy = 440, 200
    cv.circle(cx, cy, 20, P.brass(cv, cy - 20, cy + 20))
    cv.circle(cx, cy, 16, 0xF6EEDC)
    for i in range(12):
        a = i / 12 * 2 * math.pi
        cv.line([(cx + math.cos(a) * 12, cy + math.sin(a) * 12), (cx + math.cos(a) * 14.5, cy + math.sin(a) * 14.5)], 1.2, 0x222222)
    cv.line([(cx, cy), (cx + 7, cy - 6)], 1.8, 0x111111)
    cv.line([(cx, cy), (cx - 2, cy - 12)], 1.2, 0x111111)
    # the platform sign
    sx0, sy0 = 92, 112
    sign = cv.rrect_mask(sx0, sy0, w - sx0, sy0 + 40, 6)
    cv.shadow(sign, (0, 0, 0, 170), blur=4, off=(0, 2))
    cv.paint(sign, P.brass(cv, sy0, sy0 + 40))
    cv.rrect(sx0 + 3, sy0 + 3, w - sx0 - 3, sy0 + 37, 4, vgrad(cv, [(0, 0x123526), (1, 0x0A1F16)], sy0, sy0 + 40))
    cv.text(w / 2, sy0 + 20, "HARROW CLUB  ·  PLATFORM 3", font("black", 16), 0xF6E7C1, anchor="mm")
    # the train at the platform
    rails(cv, 352)
    locomotive(cv, 50, 350, 0.98, seed=17)
    # the platform in front
    cv.rrect(0, 356, w, h, 0, vgrad(cv, [(0, 0x6E665A), (0.12, 0x4A443C), (1, 0x1E1A16)], 356, h))
    cv.rrect(0, 360, w, 365, 0, 0xE0B43C)
    for i in range(-40, w + 40, 36):
        cv.line([(i, 372), (i - 30, h)], 1, (0, 0, 0, 70))
    # the board across the top, where the greeting stands
    board = cv.shape_mask("rectangle", P.box(0, 0, w, 48))
    cv.paint(board, P.wood(cv, seed=31, grain=12))
    cv.paint(board, vgrad(cv, [(0, (0, 0, 0, 60)), (1, (0, 0, 0, 150))], 0, 48))
    cv.rrect(0, 46, w, 50, 0, P.brass(cv, 46, 50))
    # fade into the floor of the background below
    cv.paint(cv.shape_mask("rectangle", P.box(0, h - 50, w, h)), vgrad(cv, [(0, (0, 0, 0, 0)), (1, (20, 10, 6, 200))], h - 50, h))
    return cv.finish()


def splash():
    w, h = 480, 800
    cv = Canvas(w, h)
    night_sky(cv, h, 41)
    moon(cv, 96, 130, 34)
    hills(cv, 560, 0x1B1838, 50, 5, 20)
    hills(cv, 610, 0x110E24, 30, 6, 14)
    title_logo(cv, w / 2, 220, 1.0)
    rails(cv, 690)
    locomotive(cv, 30, 688, 1.15, seed=23)
    cv.rrect(0, 694, w, h, 0, vgrad(cv, [(0, 0x14101E), (1, 0x05040A)], 694, h))
    cv.text(w / 2, 760, "A social casino game. Chips have no cash value.", font("semibold", 13), (220, 210, 190, 200), anchor="mm")
    return cv.finish().convert("RGB")


# --- banners and panels --------------------------------------------------------------------------------

def banner(w, h, seed, felt_inset=False, accent=0xE8C15A, top=16, bottom=16):
    """A mahogany banner edged with brass rails, the base of the profile banners and room cards."""
    cv = Canvas(w, h)
    body = cv.shape_mask("rectangle", P.box(0, 4, w, h - 4))
    cv.paint(body, P.wood(cv, seed=seed, grain=18))
    cv.paint(body, P.rgrad(cv, w / 2, h * 0.2, w * 0.7, h * 1.1, [(0, (255, 200, 140, 50)), (1, (0, 0, 0, 110))]))
    # inner leather panel
    ins = cv.rrect_mask(14, top, w - 14, h - bottom, 12)
    cv.paint(ins, vgrad(cv, [(0, 0x2A120A), (1, 0x160805)], top, h - bottom))
    if felt_inset:
        cv.paint(ins, P.felt(cv, w / 2, h / 2, w * 0.6, h * 0.9, centre=0x1B6A3E, edge=0x07301A, seed=seed))
    cv.paint(P.subtract(ins, P.inset(ins, 2)), (0, 0, 0, 150))
    cv.paint(P.subtract(P.grow(ins, 2), ins), (255, 220, 160, 50))
    # brass rails top and bottom
    cv.rrect(0, 0, w, 7, 0, P.brass(cv, 0, 7))
    cv.rrect(0, h - 7, w, h, 0, P.brass(cv, h - 7, h))
    # rivets
    rows = [(7 + top) / 2] + ([h - (7 + bottom) / 2] if bottom >= 14 else [])
    for rx in range(10, w, 40):
        for ry in rows:
            cv.circle(rx, ry, 1.8, P.rgrad(cv, rx - 0.5, ry - 0.5, 2.2, 2.2, [(0, 0xFFF1B8), (1, 0x6B4A12)]))
    # a thin gold rule inside the panel
    cv.paint(P.subtract(P.inset(ins, 5), P.inset(ins, 6)), rgba(accent, 120))
    return cv


def dealerprofile():
    w, h = L.SIZE["dealerprofile"]
    # the inner panel starts low enough for the settings panel's version line above it
    cv = banner(w, h, 51, top=27, bottom=10)
    return cv.finish()


def playerprofile():
    w, h = L.SIZE["playerprofile"]
    cv = banner(w, h, 52)
    # the gold rail of the table's edge, curving over the player's side
    rail = cv.mask()
    from PIL import ImageDraw
    d = ImageDraw.Draw(rail)
    d.ellipse(P.box(-120, 14, w + 120, 14 + 420), outline=255, width=P.S(5))
    rail = P.intersect(rail, cv.rrect_mask(14, 16, w - 14, h - 16, 12))
    cv.paint(rail, P.brass(cv, 14, 40))
    return cv.finish()


def payout_panel(win):
    w, h = L.SIZE["winnerprofile"]
    cv = Canvas(w, h)
    body = cv.shape_mask("rectangle", P.box(0, 0, w, h))
    if win:
        cv.paint(body, P.felt(cv, w / 2, h * 0.6, w * 0.7, h * 1.2, centre=0x1F7A45, edge=0x072E19, seed=61))
    else:
        cv.paint(body, P.felt(cv, w / 2, h * 0.6, w * 0.7, h * 1.2, centre=0x6A1A22, edge=0x2A070B, seed=62))
    # brass caption strip for the black texts of the countdown
    cv.rrect(0, 0, w, 32, 0, vgrad(cv, [(0, 0xF7E08A), (0.5, 0xE2B64C), (1, 0xB8872A)], 0, 32))
    cv.rrect(0, 31, w, 33, 0, 0x5C3E0C)
    cv.rrect(0, h - 5, w, h, 0, P.brass(cv, h - 5, h))
    # divider between the two columns and above the total
    cv.rrect(w / 2 - 8, 42, w / 2 - 7, 94, 0, (255, 230, 170, 80))
    cv.rrect(24, 97, w - 24, 98, 0, (255, 230, 170, 80))
    lx, ly = L.PAYOUT_TOTAL_LABEL
    cv.text(lx, ly + 2, "TOTAL", font("black", 16), (255, 236, 190, 230), anchor="la", shadow=(0, 0, 0, 150))
    tag = "WINNINGS" if win else "HOUSE TAKES"
    cv.text(w - 18, 108, tag, font("black", 13), (255, 236, 190, 150), anchor="ra")
    from .cards import suit_mask
    cv.paint(suit_mask(cv, "spade", 12, 16, 16), 0x5C3E0C)
    cv.paint(suit_mask(cv, "diamond", w - 12, 16, 16), 0x8E1B2E)
    return cv.finish()


def pokersymbol():
    w, h = L.SIZE["pokersymbol"]
    cv = Canvas(w, h)
    oval = cv.rrect_mask(2, 2, w - 2, h - 2, 46)
    cv.shadow(oval, (0, 0, 0, 180), blur=6, off=(0, 3))
    cv.paint(oval, P.brass(cv, 2, h - 2))
    felt = cv.rrect_mask(7, 7, w - 7, h - 7, 42)
    cv.paint(felt, P.felt(cv, w / 2, h * 0.45, w * 0.55, h * 0.95, centre=0x23884D, edge=0x0A3A20, seed=71))
    cv.paint(P.subtract(felt, P.inset(felt, 3)), (0, 0, 0, 90))
    cy, r = L.BET_CIRCLE_CY, L.BET_CIRCLE_R
    for label, cx in L.BET_CIRCLES:
        cv.text(cx, 14, label, font("black", 15), (250, 236, 196, 235), anchor="mt", shadow=(0, 0, 0, 140))
        cv.ring(cx, cy, r, r - 3, (250, 236, 196, 210))
        cv.ring(cx, cy, r - 7, r - 8.2, (250, 236, 196, 110))
        cv.paint(cv.ellipse_mask(cx - r + 8, cy - r + 8, cx + r - 8, cy + r - 8), (0, 0, 0, 40))
    # small pay reminders between the circles
    f = font("semibold", 11)
    cv.text((L.BET_CIRCLES[0][1] + L.BET_CIRCLES[1][1]) / 2, cy + 4, "1 : 1", f, (250, 236, 196, 150), anchor="mm")
    cv.text((L.BET_CIRCLES[1][1] + L.BET_CIRCLES[2][1]) / 2, cy + 4, "up to 40 : 1", f, (250, 236, 196, 150), anchor="mm")
    return cv.finish()


def generic_popup():
    w, h = L.SIZE["generic_popup"]
    cv = Canvas(w, h)
    m = 4
    outer = cv.rrect_mask(m, m, w - m, h - m, 20)
    cv.shadow(outer, (0, 0, 0, 210), blur=8, off=(0, 4))
    cv.paint(outer, P.brass(cv, m, h - m))
    inner = cv.rrect_mask(m + 4, m + 4, w - m - 4, h - m - 4, 16)
    cv.paint(inner, P.wood(cv, seed=81))
    cv.paint(inner, P.rgrad(cv, w / 2, h * 0.4, w * 0.7, h, [(0, (255, 200, 140, 30)), (1, (0, 0, 0, 140))]))
    # the brass header plate for the black header text
    plate = P.intersect(inner, cv.rrect_mask(m + 4, m + 4, w - m - 4, 70, 16))
    cv.paint(plate, vgrad(cv, [(0, 0xFCEBA8), (0.45, 0xE9C35C), (1, 0xB8872A)], m + 4, 70))
    cv.rrect(m + 4, 69, w - m - 4, 72, 0, 0x4A300A)
    for cx in (22, w - 22):
        cv.circle(cx, 38, 4, P.rgrad(cv, cx - 1, 37, 5, 5, [(0, 0xFFF8D8), (1, 0x6B4A12)]))
    # a calm field for the body text and a darker well for the buttons
    cv.rrect(16, 84, w - 16, 180, 10, (0, 0, 0, 70))
    cv.rrect(16, 190, w - 16, h - 18, 10, (0, 0, 0, 45))
    return cv.finish()


def item_area():
    w, h = L.SIZE["item_area"]
    cv = Canvas(w, h)
    outer = cv.rrect_mask(2, 2, w - 2, h - 2, 12)
    cv.shadow(outer, (0, 0, 0, 180), blur=4, off=(0, 2))
    cv.paint(outer, P.brass(cv, 2, h - 2))
    inner = cv.rrect_mask(5, 5, w - 5, h - 5, 9)
    cv.paint(inner, P.wood(cv, seed=91, grain=10))
    well = cv.rrect_mask(10, 10, w - 10, 96, 8)
    cv.paint(well, P.rgrad(cv, w / 2, 40, 60, 60, [(0, 0x3C2216), (1, 0x160A06)]))
    cv.paint(P.subtract(well, P.inset(well, 1.5)), (0, 0, 0, 150))
    cv.glow(cv.ellipse_mask(20, 80, w - 20, 98), (255, 210, 150, 50), 4)
    return cv.finish()


def pricetag():
    w, h = L.SIZE["pricetag"]
    cv = Canvas(w, h)
    pts = [(10, 2), (w - 2, 2), (w - 2, h - 2), (10, h - 2), (2, h / 2)]
    m = cv.polygon_mask(pts)
    cv.shadow(m, (0, 0, 0, 170), blur=3, off=(0, 1.5))
    cv.paint(m, P.brass(cv, 2, h - 2))
    inner = cv.polygon_mask([(11.5, 4), (w - 4, 4), (w - 4, h - 4), (11.5, h - 4), (4.5, h / 2)])
    cv.paint(inner, vgrad(cv, [(0, 0xA3243A), (0.5, 0x7A1428), (1, 0x4A0A18)], 4, h - 4))
    cv.circle(11, h / 2, 2.4, 0xF6E7C1)
    return cv.finish()
