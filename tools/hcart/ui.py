"""Every button, plate and small control picture that the screens fetch by name."""

from . import buttons as B
from . import layout as L
from . import paint as P
from .paint import Canvas, font, mix, vgrad


def _fb_icon(cv, cx, cy, s):
    cv.rrect(cx - s * 0.42, cy - s * 0.42, cx + s * 0.42, cy + s * 0.42, s * 0.12, 0xFFFFFF)
    cv.text(cx + s * 0.06, cy + s * 0.08, "f", font("sans_bold", s * 0.95), B.BLUE, anchor="mm")


def _check(cv, cx, cy, s):
    B.icon_check(cv, cx, cy, s * 0.8)


def _cross(cv, cx, cy, s):
    B.icon_cross(cv, cx, cy, s * 0.8)


def _chips_icon(cv, cx, cy, s):
    B.icon_chips(cv, cx, cy, s * 0.9)


def whiteblackbtn():
    w, h = L.SIZE["whiteblackbtn"]
    cv = Canvas(w, h)
    outer = cv.rrect_mask(0, 0, w, h, 10)
    cv.paint(outer, 0x111111)
    inner = cv.rrect_mask(2.5, 2.5, w - 2.5, h - 2.5, 8)
    cv.paint(inner, vgrad(cv, [(0, 0xE9E6DF), (0.25, 0xFFFFFF), (1, 0xFFFFFF)], 0, h))
    return cv.finish()


def backbtn():
    w, h = L.SIZE["backbtn"]
    return B.glossy(w, h, B.BURGUNDY, radius=14, icon=lambda cv, cx, cy, s: B.icon_back_arrow(cv, w / 2, cy, s * 1.2))


def minus_plus(sign):
    s = L.SIZE["stepper_btn"][0]

    def icon(cv, cx, cy, size):
        cv.line([(cx - size * 0.32, cy), (cx + size * 0.32, cy)], size * 0.16, 0xFFF4DC)
        if sign == "+":
            cv.line([(cx, cy - size * 0.32), (cx, cy + size * 0.32)], size * 0.16, 0xFFF4DC)
    return B.round_brass(s, icon, face_color=0x7A1428 if sign == "-" else 0x1E6B3C)


def bet_tag(word):
    w, h = L.SIZE["bet_tag"]
    cv = Canvas(w, h)
    m = cv.rrect_mask(2, 2, w - 2, h - 2, 10)
    cv.shadow(m, (0, 0, 0, 160), blur=3, off=(0, 2))
    cv.paint(m, P.brass(cv, 2, h - 2))
    inner = cv.rrect_mask(4.5, 4.5, w - 4.5, h - 4.5, 8)
    cv.paint(inner, P.felt(cv, w / 2, h / 2, w * 0.6, h, centre=0x227F48, edge=0x0A3A20, seed=5))
    cv.text(w / 2, 13, word, font("black", 11), (250, 236, 196, 230), anchor="mm")
    cv.rrect(14, 20, w - 14, 21, 0, (250, 236, 196, 120))
    return cv.finish()


def strength_bar():
    w, h = L.SIZE["strength_bar"]
    cv = Canvas(w, h)
    cv.rrect(0, 0, w, h, h / 2, P.brass(cv, 0, h))
    cv.rrect(2.5, 2.5, w - 2.5, h - 2.5, h / 2 - 2.5, P.hgrad(cv, [(0, 0xC0392B), (0.5, 0xF2C230), (1, 0x2E9E4F)], 2, w - 2))
    cv.rrect(5, 3.5, w - 5, h / 2, 3, (255, 255, 255, 70))
    return cv.finish()


def strength_indicator():
    w, h = L.SIZE["strength_indicator"]
    cv = Canvas(w, h)
    m = cv.polygon_mask([(1, 1), (w - 1, 1), (w - 1, h * 0.55), (w / 2, h - 1), (1, h * 0.55)])
    cv.shadow(m, (0, 0, 0, 150), blur=2, off=(0, 1))
    cv.paint(m, P.brass(cv, 0, h))
    cv.circle(w / 2, h * 0.32, 3, 0x2A1A10)
    return cv.finish()


def regions(only=None):
    """Builds the named pictures (all of them when only is None)."""
    builders = _builders()
    names = builders if only is None else [n for n in builders if n in only]
    return {n: builders[n]() for n in names}


def _builders():
    g = B.glossy
    out = {
        "login_fb": lambda: g(*L.SIZE["login_fb"], B.BLUE, "Facebook Login", icon=_fb_icon, icon_w=40, caption_size=26),
        # The popups draw their buttons' words themselves (any label fits), in the room right of the icon.
        "ok_btn": lambda: g(*L.SIZE["ok_btn"], B.GREEN, icon=_check, icon_x=L.POPUP_BUTTON_ICON_X, lift=(0.35, 0.05),
                            gloss=(100, 12)),
        "cancel_btn": lambda: g(*L.SIZE["cancel_btn"], B.RED, icon=_cross, icon_x=L.POPUP_BUTTON_ICON_X,
                                lift=(0.35, 0.05), gloss=(100, 12)),
        "whiteblackbtn": lambda: whiteblackbtn(),
        # A deep black lacquer with a faint shine, so the green words on it read as lit.
        "generic_btn": lambda: g(*L.SIZE["generic_btn"], B.LACQUER, radius=16, lift=(0.1, 0.0), gloss=(50, 4),
                                 glow=0),
        "backbtn": lambda: backbtn(),
        "playnow_btn": lambda: g(*L.SIZE["playnow_btn"], B.GOLD, "PLAY NOW", caption_size=38, caption_color=0xFFFDF2,
                         outline=0x5A3406, subcaption="TAZMERE'S LAIR  ·  ANTE 100"),
        "selectroom_btn": lambda: g(*L.SIZE["selectroom_btn"], B.BURGUNDY, "SELECT ROOM", caption_size=28),
        "shop_btn": lambda: g(*L.SIZE["shop_btn"], B.GREEN, "SHOP", icon=_chips_icon, icon_w=34, caption_size=24),
        "settings_btn": lambda: B.round_brass(L.SIZE["settings_btn"][0], B.icon_gear),
        "share_btn": lambda: B.round_brass(L.SIZE["share_btn"][0], B.icon_share),
        "inventory_btn": lambda: B.round_brass(L.SIZE["inventory_btn"][0], B.icon_backpack),
        "store_icon": lambda: B.round_brass(L.SIZE["store_icon"][0], B.icon_cocktail, face_color=0x1E3A2C),
        "deal_btn": lambda: g(*L.SIZE["deal_btn"], B.GREEN, "DEAL", caption_size=28),
        "play_btn": lambda: g(*L.SIZE["play_btn"], B.GREEN, "PLAY", caption_size=28),
        "fold_btn": lambda: g(*L.SIZE["fold_btn"], B.RED, "FOLD", caption_size=28),
        "subtractbtn_1": lambda: minus_plus("-"),
        "addbtn_1": lambda: minus_plus("+"),
        "ante": lambda: bet_tag("ANTE"),
        "pairplus": lambda: bet_tag("PAIR PLUS"),
        "strength_bar": lambda: strength_bar(),
        "strength_indicator": lambda: strength_indicator(),
    }
    w, h = L.SIZE["musicon"]
    cream, dim = 0xF3D37A, 0x9A8A78
    out["musicon"] = lambda: B.settings_plate(w, h, lambda cv, x, y, s: B.icon_note(cv, x, y, s, cream), "SOUND ON", True)
    out["musicoff"] = lambda: B.settings_plate(w, h, lambda cv, x, y, s: B.icon_note(cv, x, y, s, dim, crossed=True), "SOUND OFF", False)
    out["mobileon"] = lambda: B.settings_plate(w, h, lambda cv, x, y, s: B.icon_phone(cv, x, y, s, cream), "VIBRATE ON", True)
    out["mobileoff"] = lambda: B.settings_plate(w, h, lambda cv, x, y, s: B.icon_phone(cv, x, y, s, dim, waves=False, crossed=True), "VIBRATE OFF", False)
    out["exit"] = lambda: B.settings_plate(w, h, lambda cv, x, y, s: B.icon_exit(cv, x, y, s, 0xD8C7A8), "SIGN OUT", True, lamp=False)
    return out
