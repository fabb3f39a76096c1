"""Frame sequences: the busy spinner, the payout's club dancer and the champagne bottle.

Frame names carry four-digit numbers so that name order is play order.
"""

import math

import numpy as np
from PIL import Image

from . import layout as L
from . import paint as P
from .paint import Canvas, mix, vgrad

SPINNER_FRAMES = 24
DANCER_FRAMES = 28
BOTTLE_FRAMES = 24


def spinner(i):
    """A brass train wheel turning, with a travelling light on its rim."""
    w, h = L.SIZE["circleloading"]
    cv = Canvas(w, h)
    c = w / 2
    turn = i / SPINNER_FRAMES * 2 * math.pi
    cv.circle(c, c, 29, (0, 0, 0, 120))
    cv.ring(c, c, 27, 21, P.brass(cv, c - 27, c + 27))
    cv.circle(c, c, 21, 0x5A1212)
    for k in range(8):
        a = turn + k / 8 * 2 * math.pi
        cv.line([(c, c), (c + math.cos(a) * 20, c + math.sin(a) * 20)], 2.6, 0xE8C15A)
    cv.circle(c, c, 6, P.brass(cv, c - 6, c + 6))
    cv.circle(c, c, 2.2, 0x2A1A10)
    # the light chasing round the rim
    for k in range(10):
        a = turn * 1.0 - k * 0.16
        r = 24
        cv.circle(c + math.cos(a) * r, c + math.sin(a) * r, 3.2 - k * 0.22, (255, 246, 200, int(255 * (1 - k / 10))))
    cv.glow(cv.ellipse_mask(c + math.cos(turn) * 24 - 6, c + math.sin(turn) * 24 - 6,
                            c + math.cos(turn) * 24 + 6, c + math.sin(turn) * 24 + 6), (255, 240, 170, 200), 4)
    return cv.finish()


def dancer(i):
    """A flapper dancing the Charleston: knees swap, heels kick out, arms swing."""
    w, h = L.SIZE["clubdancer"]
    cv = Canvas(w, h)
    ph = i / DANCER_FRAMES * 2 * math.pi
    sway = math.sin(ph) * 5
    bob = abs(math.sin(ph)) * 3
    cx, hip_y = w / 2 + sway, 96 + bob
    skin = 0xF1C7A5
    gold = 0xE8C15A
    # spotlight on the floor
    cv.paint(cv.ellipse_mask(10, h - 22, w - 10, h - 4), P.rgrad(cv, w / 2, h - 13, 50, 9, [(0, (255, 240, 190, 120)), (1, (255, 240, 190, 0))]))
    # legs: knees in and out, one heel kicking out in turn
    for side in (-1, 1):
        knee_phase = math.sin(ph) * side
        kick = max(0.0, math.sin(ph * 1.0 + (0 if side < 0 else math.pi)))
        knee = (cx + side * 7 + knee_phase * 9, hip_y + 26)
        foot = (cx + side * 10 + side * kick * 22 - knee_phase * 4, h - 14 - kick * 12)
        cv.line([(cx + side * 5, hip_y + 4), knee, foot], 5.2, mix(skin, 0x000000, 0.08))
        cv.rrect(foot[0] - 5, foot[1] - 2, foot[0] + 6, foot[1] + 3, 2, 0x1A1212)
    # dress: a drop-waist shift with a fringe that flies with the sway
    top = hip_y - 44
    cv.polygon([(cx - 13, top), (cx + 13, top), (cx + 18, hip_y + 6), (cx - 18, hip_y + 6)],
               vgrad(cv, [(0, 0xF6D77A), (1, 0xC9962E)], top, hip_y + 6))
    rng = np.random.default_rng(7)
    for k in range(14):
        fx = cx - 18 + k * 36 / 13
        swing = math.sin(ph * 2 + k * 0.5) * 4 + sway * 0.8
        cv.line([(fx, hip_y + 2), (fx + swing, hip_y + 20 + rng.random() * 3)], 1.3, 0x2A1A10 if k % 2 else gold)
    cv.rrect(cx - 15, hip_y - 4, cx + 15, hip_y + 1, 1, 0x1A1212)
    # arms swinging opposite the knees
    for side in (-1, 1):
        a = math.sin(ph + (0 if side > 0 else math.pi)) * 0.9
        sh = (cx + side * 12, top + 6)
        elbow = (sh[0] + side * 14 * math.cos(a * 0.5), sh[1] + 14 + math.sin(a) * 8)
        hand = (elbow[0] + side * 10 * math.cos(a), elbow[1] - 14 * math.sin(a + 0.6))
        cv.line([sh, elbow, hand], 3.6, skin)
        cv.circle(hand[0], hand[1], 2.6, skin)
    # head with a bob, a headband and a feather
    hx, hy = cx + sway * 0.3, top - 14
    cv.rrect(hx - 3, top - 6, hx + 3, top + 2, 1, skin)
    cv.circle(hx, hy, 10, skin)
    cv.polygon([(hx - 12, hy + 6), (hx - 11, hy - 6), (hx - 4, hy - 11), (hx + 8, hy - 10), (hx + 12, hy - 2), (hx + 12, hy + 6),
                (hx + 7, hy + 1), (hx - 7, hy + 1)], 0x15100E)
    cv.rrect(hx - 11, hy - 6, hx + 11, hy - 3, 1, gold)
    fa = math.sin(ph * 2) * 0.25
    cv.line([(hx + 7, hy - 6), (hx + 14 + fa * 10, hy - 24), (hx + 12 + fa * 14, hy - 34)], 2.4, 0xF4F0E6)
    cv.circle(hx + 3, hy + 2, 1.1, 0x2A1A10)
    cv.circle(hx - 3, hy + 2, 1.1, 0x2A1A10)
    cv.ellipse(hx - 2, hy + 5, hx + 2, hy + 7.5, 0xC8283C)
    return cv.finish()


def bottle(i):
    """A champagne bottle: shaken, the cork pops, and the foam arcs out."""
    w, h = L.SIZE["bottle"]
    cv = Canvas(w, h)
    t = i / (BOTTLE_FRAMES - 1)
    shake = math.sin(t * 40) * 4 * (1 - min(1, t * 2.2)) if t < 0.4 else 0
    tilt = -0.35 * min(1, max(0, (t - 0.35) / 0.2))
    cx, base = w / 2 + shake, h - 12
    sh = Canvas(w, h)

    def rot(x, y):
        dx, dy = x - cx, y - base
        return (cx + dx * math.cos(tilt) - dy * math.sin(tilt), base + dx * math.sin(tilt) + dy * math.cos(tilt))
    body = [(-13, 0), (13, 0), (13, -62), (5, -88), (5, -108), (-5, -108), (-5, -88), (-13, -62)]
    pts = [rot(cx + x, base + y) for x, y in body]
    sh.polygon(pts, P.hgrad(sh, [(0, 0x0A2414), (0.35, 0x2F7A4A), (0.6, 0x134A2A), (1, 0x061A0E)], cx - 14, cx + 14))
    label = [rot(cx + x, base + y) for x, y in ((-13, -22), (13, -22), (13, -48), (-13, -48))]
    sh.polygon(label, 0xE8C15A)
    foil = [rot(cx + x, base + y) for x, y in ((-5.5, -92), (5.5, -92), (5.5, -110), (-5.5, -110))]
    sh.polygon(foil, 0xC9962E)
    cv.im = Image.alpha_composite(cv.im, sh.im)
    mouth = rot(cx, base - 110)
    if t < 0.45:
        cv.rrect(mouth[0] - 4, mouth[1] - 8, mouth[0] + 4, mouth[1] + 1, 2, 0xC9A36A)
    else:
        u = (t - 0.45) / 0.55
        # the cork flying off
        cork = (mouth[0] - 20 * u * 3, mouth[1] - 30 - 60 * u + 40 * u * u)
        if cork[1] > -10:
            cv.rrect(cork[0] - 4, cork[1] - 4, cork[0] + 4, cork[1] + 4, 2, 0xC9A36A)
        rng = np.random.default_rng(100 + i)
        for k in range(26):
            s = rng.random()
            d = u * (30 + 40 * s)
            ang = -math.pi / 2 + tilt - 0.5 + rng.random() * 1.0
            fx = mouth[0] + math.cos(ang) * d
            fy = mouth[1] + math.sin(ang) * d + d * d * 0.006
            r = 1.5 + rng.random() * 3 * (1 - u * 0.5)
            cv.circle(fx, fy, r, (255, 250, 235, int(230 * (1 - u * 0.6))))
    cv.glow(cv.ellipse_mask(cx - 22, base - 2, cx + 22, base + 6), (0, 0, 0, 120), 3)
    return cv.finish()


def regions():
    out = {}
    for i in range(SPINNER_FRAMES):
        out["circleloading%04d" % (i + 1)] = spinner(i)
    return out


def anim_regions():
    out = {}
    for i in range(DANCER_FRAMES):
        out["clubdancer%04d" % (i + 1)] = dancer(i)
    for i in range(BOTTLE_FRAMES):
        out["bottle%04d" % (i + 1)] = bottle(i)
    return out
