#!/usr/bin/env python3
"""Composes the screens at 480 x 800 from the package alone (atlases, layouts, texts, fonts), the way
the screens place them, so that the art and the layout numbers can be judged together.

    python3 tools/mockups.py [--package DIR] [--out DIR]

Writes one PNG per screen state and overview.png with all of them side by side. Nothing here is
packaged; it is a review aid.
"""

import argparse
import os
import sys
import xml.etree.ElementTree as ET

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
try:
    from PIL import Image, ImageDraw, ImageFont
except ImportError:
    if os.path.exists("/usr/bin/python3") and os.path.realpath(sys.executable) != os.path.realpath("/usr/bin/python3"):
        os.execv("/usr/bin/python3", ["/usr/bin/python3"] + sys.argv)
    raise

from hcart import layout as L  # noqa: E402

W, H = 480, 800
GREEN, RED, WHITE, BLACK, GRAY = (0x35, 0xB7, 0x4B), (255, 0, 0), (255, 255, 255), (0, 0, 0), (0x99, 0x99, 0x99)


class Package:
    def __init__(self, root):
        self.root = root
        self.tex = {}
        sheet = os.path.join(root, "assets/themes/defaultTheme/login/480_800")
        for f in sorted(os.listdir(sheet)):
            if f.endswith(".xml"):
                doc = ET.parse(os.path.join(sheet, f)).getroot()
                page = Image.open(os.path.join(sheet, doc.get("imagePath"))).convert("RGBA")
                for s in doc.iter("SubTexture"):
                    x, y, w, h = (int(s.get(k)) for k in ("x", "y", "width", "height"))
                    self.tex[s.get("name")] = page.crop((x, y, x + w, y + h))
        self.main = ET.parse(os.path.join(root, "assets/themes/defaultTheme/main/480_800/common/mainscreen.xml")).getroot().find("theme")
        self.game = ET.parse(os.path.join(root, "assets/themes/defaultTheme/gamePositionsXml/3CP/480_800/gamescreen.xml")).getroot().find("theme")
        self.text = {t.get("id"): (t.text or "").strip() for t in ET.parse(os.path.join(root, "assets/language/eng/strings.xml")).getroot()}
        sizes = ET.parse(os.path.join(root, "assets/themes/defaultTheme/main/480_800/common/fontsize.xml")).getroot()
        self.size = {c.tag: float(c.get("size")) for c in sizes}
        fx = ET.parse(os.path.join(root, "assets/fonts/fonts.xml")).getroot()
        self.faces = {f.get("name"): (f.get("file"), f.get("bold")) for f in fx.iter("face")}
        d = fx.find("default")
        self.default_face = (d.get("file"), d.get("bold"))

    def at(self, doc, path, attr):
        el = doc.find(path)
        return float(el.get(attr, 0)) if el is not None else 0.0

    def m(self, path, a="x"):
        return self.at(self.main, path, a)

    def g(self, path, a="x"):
        return self.at(self.game, path, a)

    def font(self, face, size, bold):
        regular, b = self.faces.get(face, self.default_face)
        return ImageFont.truetype(os.path.join(self.root, "assets/fonts", b if bold else regular), int(round(size)))


class Screen:
    def __init__(self, pkg, bg=(0, 0, 0)):
        self.p = pkg
        self.im = Image.new("RGBA", (W, H), bg + (255,))

    def img(self, name, x, y, w=None, h=None, alpha=1.0):
        t = self.p.tex[name]
        if w or h:
            t = t.resize((int(w or t.width), int(h or t.height)), Image.LANCZOS)
        if alpha < 1:
            a = t.getchannel("A").point(lambda v: int(v * alpha))
            t = t.copy()
            t.putalpha(a)
        self.im.alpha_composite(t, (int(x), int(y)))
        return t

    def rect(self, x, y, w, h, color, alpha=255):
        layer = Image.new("RGBA", self.im.size, (0, 0, 0, 0))
        ImageDraw.Draw(layer).rectangle([x, y, x + w - 1, y + h - 1], fill=color + (alpha,))
        self.im.alpha_composite(layer)

    def text(self, s, x, y, face, size, color, bold=False, anchor="la", underline=False, label=True):
        """label: a self-sizing text label, which shows a blank before its text."""
        s = (" " + s) if label else s
        f = self.p.font(face, size, bold)
        d = ImageDraw.Draw(self.im)
        d.text((x, y), s, font=f, fill=color + (255,), anchor=anchor)
        if underline:
            b = d.textbbox((x, y), s, font=f, anchor=anchor)
            d.line([(b[0] + size * 0.3, b[3] + 1), (b[2], b[3] + 1)], fill=color + (255,), width=1)


def login(p, popup=False):
    s = Screen(p)
    s.img("bg_screen", 0, 0, W, H)
    s.img("login_screen", p.m("login/loginBg"), p.m("login/loginBg", "y"), W)
    s.img("login_fb", p.m("login/fbbtn"), p.m("login/fbbtn", "y"))
    s.text(p.text["GuestLogin"], p.m("login/guestbtn"), p.m("login/guestbtn", "y"), "NotoSansUI-Regular", p.size["smallfont"], WHITE,
           bold=True, underline=True)
    if popup:
        s.img("welcome_screen", p.m("login/loginBg"), p.m("login/loginBg", "y"))
        x, y = p.m("login/nametext"), p.m("login/nametext", "y")
        s.img("whiteblackbtn", x, y, p.m("login/gendertoggle", "width"), p.m("login/gendertoggle", "height"))
        s.text("Tazmere", x + 10, y + 2 + 12, "NotoSansUI-Regular", p.size["largefont"], BLACK, label=False)
        popup_button(s, p, "ok_btn", p.text["ok_btn"], p.m("login/okbutton"), p.m("login/okbutton", "y"))
    return s


def lobby(p, settings=False, popup=None):
    s = Screen(p)
    s.img("bg_screen", 0, 0, W, H)
    s.img("gameselection_screen", 0, p.m("station/welcomeMeg", "y"))
    s.text("Dear Tazmere, All the best!", p.m("station/welcomeMeg"), p.m("station/welcomeMeg", "y") + 8, "Impact", p.size["largefont"], GREEN)
    for name, path in (("playnow_btn", "station/playnow"), ("selectroom_btn", "station/selectroombtn"), ("shop_btn", "station/storebtn"),
                       ("settings_btn", "station/settingbtn"), ("share_btn", "station/fbInviteBtn")):
        s.img(name, p.m(path), p.m(path, "y"))
    if settings:
        y0 = p.m("setting", "y")
        t = p.tex["dealerprofile"]
        s.rect(0, y0, t.width, t.height, BLACK)
        s.img("dealerprofile", 0, y0)
        s.img("settings_btn", p.m("setting/settingbtn"), y0 + p.m("setting/settingbtn", "y"))
        s.img("musicon", p.m("setting/soundbtn"), y0 + p.m("setting/soundbtn", "y"))
        s.img("mobileoff", p.m("setting/vibBtn"), y0 + p.m("setting/vibBtn", "y"))
        s.img("exit", p.m("setting/exitBtn"), y0 + p.m("setting/exitBtn", "y"))
        s.text("Version 2.1.3", 240, y0 + 15, "Impact", p.size["mediumfont"], GREEN, anchor="mm", label=False)
    if popup:
        generic_popup(s, p, *popup)
    return s


def generic_popup(s, p, header, body, two):
    s.rect(0, 0, W, H, (0x1A, 0x18, 0x16), 190)
    t = p.tex["generic_popup"]
    x0, y0 = (W - t.width) / 2, (H - t.height) / 2
    s.img("generic_popup", x0, y0)
    if header:
        s.text(header, x0 + p.m("genericpopup/headertext"), y0 + p.m("genericpopup/headertext", "y"), "NotoSansUI-Bold",
               p.size["largefont"], BLACK, bold=True, label=False)
    s.text(body, x0 + p.m("genericpopup/bodyText"), y0 + p.m("genericpopup/bodyText", "y"), "NotoSansUI-Regular",
           p.size["largefont"], WHITE, bold=True, label=False)
    oy = y0 + p.m("genericpopup/okbtn", "y")
    if two:
        popup_button(s, p, "ok_btn", p.text["ok_btn"], x0 + p.m("genericpopup/okbtn"), oy)
        popup_button(s, p, "cancel_btn", p.text["cancel_btn"], x0 + p.m("genericpopup/cancelbtn"),
                     y0 + p.m("genericpopup/cancelbtn", "y"))
    else:
        popup_button(s, p, "ok_btn", "Buy Chips", x0 + p.m("genericpopup/onlyokbtn"), oy)


def popup_button(s, p, name, label, x, y):
    """A popup button with its words drawn in the room its picture leaves right of the icon."""
    t = s.img(name, x, y)
    lo, hi = (v / L.SIZE[name][0] * t.width for v in L.POPUP_BUTTON_CAPTION)
    size = p.size["largefont"]
    while size > 6 and p.font("NotoSansUI-Regular", size, False).getlength(label) > hi - lo:
        size -= 1
    s.text(label, x + (lo + hi) / 2, y + t.height / 2, "NotoSansUI-Regular", size, WHITE, anchor="mm", label=False)


def overlay_base(p, title, bold=True, size=None, title_pos=None):
    s = Screen(p)
    s.img("backbtn", p.m("station/backBtn"), p.m("station/backBtn", "y"))
    x, y = title_pos
    s.text(title, x, y, "Verdana", size or p.size["headerfont"], WHITE, bold=bold, label=False)
    return s


def rooms(p):
    s = overlay_base(p, "Select Room", title_pos=(p.m("RoomSelectionVw/title"), p.m("RoomSelectionVw/title", "y")))
    side = p.g("avatarprofilepic", "height")
    for i, (dealer, name, ante) in enumerate((("Don", "Tazmere's Lair", 100), ("dealer003", "Hound's Keep", 500),
                                              ("dealer002", "Lucy's Den", 1000), ("dealer001", "Brinda's Joint", 2000))):
        x0, y0 = p.m("RoomSelectionVw/room%d" % (i + 1)), p.m("RoomSelectionVw/room%d" % (i + 1), "y")
        s.img("dealerprofile", x0, y0)
        s.img(dealer, x0 + p.m("RoomSelectionVw/room/dealerImg"), y0 + p.m("RoomSelectionVw/room/dealerImg", "y"), side, side)
        s.text(name, x0 + p.m("RoomSelectionVw/room/roomName"), y0 + p.m("RoomSelectionVw/room/roomName", "y"), "NotoSansUI-Regular",
               p.size["headerfont"], GREEN)
        s.text("Minimum Ante : %d" % ante, x0 + p.m("RoomSelectionVw/room/roomantevalue"), y0 + p.m("RoomSelectionVw/room/roomantevalue", "y"),
               "NotoSansUI-Regular", p.size["mediumfont"], WHITE)
    return s


def chips_store(p):
    s = overlay_base(p, "Buy Chips", bold=False, title_pos=(p.m("ChipsStore/title"), p.m("ChipsStore/title", "y")))
    for i, price in enumerate((1, 2, 5, 10)):
        y0 = p.m("ChipsStore/chipset%d" % (i + 1), "y")
        s.img("chip_pack%d" % (i + 1), p.m("ChipsStore/ChipsItem/chipsIcon"), y0 + p.m("ChipsStore/ChipsItem/chipsIcon", "y"))
        bx, by = p.m("ChipsStore/ChipsItem/buyBtn"), y0 + p.m("ChipsStore/ChipsItem/buyBtn", "y")
        t = s.img("generic_btn", bx, by)
        s.text("$ %d" % price, bx + t.width / 2, by + t.height / 2, "NotoSansUI-Regular", p.size["mediumfont"], GREEN, anchor="mm", label=False)
    s.text("Free Chips", p.m("ChipsStore/freeChipsBtn"), p.m("ChipsStore/freeChipsBtn", "y"), "NotoSansUI-Regular", p.size["mediumfont"], WHITE,
           bold=True)
    return s


def free_chips(p):
    s = overlay_base(p, "Free Chips", bold=False, title_pos=(p.m("FreeChipsVw/title"), p.m("FreeChipsVw/title", "y")))
    rows = (("FreeChipsVw/likeUs", "Get 500 Chips Free", "Like", "fblike"), ("FreeChipsVw/watchVideoItem", "Get 500 Chips Free", "Watch", "watchthevideo"),
            ("FreeChipsVw/downloadMirthvale", "Get 750 Chips Free", "Download", "mirthvale"),
            ("FreeChipsVw/downloadBrambo", "Get 750 Chips Free ", "Download", "brambttp"))
    for path, text, label, logo in rows:
        y0 = p.m(path, "y")
        s.img(logo, p.m("FreeChipsVw/freechipslogoitem/logo"), y0 + p.m("FreeChipsVw/freechipslogoitem/logo", "y"))
        s.text(text, p.m("FreeChipsVw/freechipslogoitem/text"), y0 + p.m("FreeChipsVw/freechipslogoitem/text", "y"), "Verdana", 20, WHITE,
               anchor="mm", label=False)
        bx, by = p.m("FreeChipsVw/freechipslogoitem/actionBtn"), y0 + p.m("FreeChipsVw/freechipslogoitem/actionBtn", "y")
        t = s.img("generic_btn", bx, by)
        s.text(label, bx + t.width / 2, by + t.height / 2, "NotoSansUI-Regular", 20, GREEN, bold=True, anchor="mm", label=False)
    return s


def table(p, phase):
    s = Screen(p)
    g = p.g
    side = g("avatarprofilepic", "height")
    s.img("dealerprofile", 0, g("Dealer/panel", "y"), W)
    if phase in ("start", "ante"):
        s.text("I AM THE", g("Dealer/intro"), g("Dealer/intro", "y"), "Impact", p.size["largefont"], GRAY)
        s.text("DEALER", g("Dealer/name"), g("Dealer/name", "y"), "SourceSansPro-Semibold", p.size["largefont"], GREEN, bold=True)
    s.img("Don", g("Dealer/img"), g("Dealer/img", "y"), side, side)
    s.rect(g("newPlayer/profilepic"), g("newPlayer/profilepic", "y"), side, side, BLACK)
    s.img("playerprofile", 0, g("newPlayer/panel", "y"), W)
    s.img("Male", g("newPlayer/profilepic"), g("newPlayer/profilepic", "y"), side, side)
    if phase == "start":
        s.text("WELCOME", g("newPlayer/intro"), g("newPlayer/intro", "y"), "Impact", p.size["largefont"], GRAY)
        s.text("Tazmere", g("newPlayer/name"), g("newPlayer/name", "y"), "SourceSansPro-Semibold", p.size["largefont"], GREEN, bold=True)
    s.img("beer" if phase == "payout" else "store_icon", g("storeItem" if phase == "payout" else "storeIcon"),
          g("storeItem" if phase == "payout" else "storeIcon", "y"))
    cw, ch = g("Dealer/card", "width"), g("Dealer/card", "height")
    if phase != "payout":
        s.img("pokersymbol", g("antePPsymbol"), g("antePPsymbol", "y"))
    if phase in ("play", "fold"):
        for k, el in (("ante", "anteValue"), ("pp", "pairplusValue"), ("play", "playValue")):
            v = {"ante": "100", "pp": "200", "play": "0" if phase == "fold" else ""}[k]
            s.text(v, g("antePPsymbol/" + el), g("antePPsymbol/" + el, "y"), "SourceSansPro-Semibold", p.size["largefont"], WHITE, bold=True)
        s.img("redchip", g("antePPsymbol/anteChips"), g("antePPsymbol/anteChips", "y"))
        s.img("bluechip", g("antePPsymbol/pairplusChips"), g("antePPsymbol/pairplusChips", "y"))
    if phase in ("start", "ante"):
        msg = "Game Starts in" if phase == "start" else " Ante Time :"
        x, y = g("newTimetext"), g("newTimetext", "y")
        s.text(msg, x, y, "Verdana", p.size["largefont"], WHITE, anchor="mm")
        s.text("4", x, y + 35, "Verdana", p.size["headerfont"], RED, anchor="mm")
        s.text("Seconds", x + 5, y + 70, "Verdana", p.size["largefont"], WHITE, anchor="mm")
    if phase == "ante":
        for path in ("anteRoundPanel/anteStepper", "anteRoundPanel/ppStepper"):
            x, y = g(path), g(path, "y")
            s.img("subtractbtn_1", x, y, alpha=0.8)
            s.rect(x + 46, y + 2, 60, 40, (0x3A, 0x24, 0x18))
            s.text("100" if "ante" in path else "0", x + 76, y + 22, "NotoSansUI-Bold", p.size["largefont"], WHITE, bold=True, anchor="mm",
                   label=False)
            s.img("addbtn_1", x + 108, y, alpha=0.8)
        s.img("deal_btn", g("anteRoundPanel/submitbtn"), g("anteRoundPanel/submitbtn", "y"))
    faces = {"dealer": [("spade", "k"), ("heart", "q"), ("club", "9")], "player": [("heart", "a"), ("diamond", "a"), ("spade", "7")]}
    if phase in ("play", "fold", "payout"):
        for i in range(3):
            x, y = g("Dealer/card%d" % (i + 1)), g("Dealer/card%d" % (i + 1), "y")
            if phase == "payout":
                card(s, p, *faces["dealer"][i], x, y, cw, ch)
            else:
                s.img("close_card", x, y, cw, ch)
        for i in range(3):
            x, y = g("newPlayer/card%d" % (i + 1)), g("newPlayer/card%d" % (i + 1), "y")
            if phase != "fold":
                card(s, p, *faces["player"][i], x, y, cw, ch)
        if phase == "fold":
            c = g("newPlayer/card2")
            for dx in (-cw / 2, 0, cw / 2):
                s.img("close_card", c + dx, g("newPlayer/card1", "y"), cw, ch)
    if phase == "play":
        s.text("Play Time: 7 seconds", g("timetext"), g("timetext", "y"), "Verdana", p.size["largefont"], WHITE, anchor="mm")
        s.img("play_btn", g("playRoundPanel/playbtn"), g("playRoundPanel/playbtn", "y"))
        s.img("fold_btn", g("playRoundPanel/foldbtn"), g("playRoundPanel/foldbtn", "y"))
    if phase == "payout":
        s.text(p.text["dealer.qualified"], g("Dealer/status"), g("Dealer/status", "y"), "SourceSansPro-Semibold", p.size["largefont"], GREEN,
               bold=True)
        y0 = g("payOut", "y")
        s.img("winnerprofile", 0, y0, W)

        def at(name):
            return g("payOut/" + name), y0 + g("payOut/" + name, "y")
        s.text(p.text["3CP.nextmatch"], *at("newMatchText"), "SourceSansPro-Semibold", p.size["smallfont"], BLACK)
        x, y = at("countdownTimer")
        s.text("8 seconds", x, y, "Verdana", p.size["smallfont"], BLACK, anchor="mm")
        rows = (("pairplusText", "3CP.PairPlus", "pairplusValue", 600, False), ("anteText", "3CP.Ante", "anteValue", 100, True),
                ("playText", "3CP.Payout.Play", "playValue", 100, True), ("anteBonusText", "3CP.AnteBonus", "anteBonusValue", 0, False))
        for lab, tid, val, v, bold in rows:
            s.text(p.text[tid], *at(lab), "SourceSansPro-Semibold", p.size["largefont"], WHITE)
            col = GREEN if v > 0 else RED if v < 0 else WHITE
            s.text(str(v), *at(val), "SourceSansPro-Semibold", p.size["largefont"], col, bold=bold and v > 0)
        s.text("800", *at("totalValue"), "SourceSansPro-Semibold", p.size["fontPayoutTotal"], GREEN, bold=True)
    if phase in ("start", "ante", "play", "fold", "payout"):
        s.img("backbtn", 20, 55)
    return s


def card(s, p, suit, token, x, y, w, h):
    bg = p.tex["card_bg"]
    fx, fy = w / bg.width, h / bg.height
    s.img("card_bg", x, y, w, h)
    st = p.tex[suit]
    sw, sh = st.width * fx, st.height * fy
    s.img(suit, x + (w - sw) / 2, y + (h - sh / 2) / 15, sw, sh)
    letter = "r" if suit in ("diamond", "heart") else "b"
    rw, rh = sw * fx, sh * fy
    s.img("%s_%s" % (letter, token), x + (w - rw) / 2, y + (h - rh / 3) / 2, rw, rh)


def accessories(p):
    s = Screen(p)
    s.img("backbtn", p.m("station/backBtn"), p.m("station/backBtn", "y"))
    g = p.g
    s.text("Buy Accessories", g("AccessoriesStore/title"), g("AccessoriesStore/title", "y"), "Verdana", 35, WHITE, label=False)
    x0, y0 = g("AccessoriesStore/itemsContainer"), g("AccessoriesStore/itemsContainer", "y")
    s.rect(x0, y0, g("AccessoriesStore/itemsContainer", "width"), g("AccessoriesStore/itemsContainer", "height"), BLACK)
    cat = [("cola", 0), ("beer", 100), ("cigar", 200), ("cigarette_pack", 200), ("coffee", 200), ("tea", 600), ("hookah_blue", 1000),
           ("mint_juice", 1000), ("orange_juice", 1000), ("pipe", 1000), ("martini", 1500), ("wine", 1500), ("hookah_green", 2000),
           ("champagne", 2000)]
    for k, (item, cost) in enumerate(cat):
        cx = x0 + (k % 4) * g("AccessoriesStore/AccessoriesStoreItem")
        cy = y0 + (k // 4) * g("AccessoriesStore/AccessoriesStoreItem", "y")
        s.img("item_area", cx, cy)
        s.img(item, cx + g("AccessoriesStore/AccessoriesStoreItem/item"), cy + g("AccessoriesStore/AccessoriesStoreItem/item", "y"))
        tx, ty = cx + g("AccessoriesStore/AccessoriesStoreItem/cost"), cy + g("AccessoriesStore/AccessoriesStoreItem/cost", "y")
        t = s.img("pricetag", tx, ty)
        s.text("Free" if cost <= 0 else str(cost), tx + t.width / 2 + 4, ty + t.height / 2, "NotoSansUI-Bold", p.size["mediumfont"], WHITE,
               bold=True, anchor="mm", label=False)
    return s


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--package", default=os.path.join(HERE, "..", "package"))
    ap.add_argument("--out", default=os.path.join(HERE, "..", "build-package", "mockups"))
    args = ap.parse_args()
    p = Package(os.path.abspath(args.package))
    os.makedirs(args.out, exist_ok=True)
    shots = [("login", login(p)), ("guest_name", login(p, True)), ("lobby", lobby(p)), ("settings", lobby(p, True)),
             ("exit_popup", lobby(p, popup=(p.text["areyouSure"], p.text["leaveGameMsg"], True))),
             ("refill_popup", lobby(p, popup=(None, p.text["RefilChips"], False))),
             ("rooms", rooms(p)), ("chips_store", chips_store(p)), ("free_chips", free_chips(p)),
             ("table_start", table(p, "start")), ("table_ante", table(p, "ante")), ("table_play", table(p, "play")),
             ("table_fold", table(p, "fold")), ("table_payout", table(p, "payout")), ("accessories", accessories(p))]
    for name, s in shots:
        s.im.convert("RGB").save(os.path.join(args.out, name + ".png"))
    cols = 5
    rows = (len(shots) + cols - 1) // cols
    ov = Image.new("RGB", (cols * (W + 10) + 10, rows * (H + 10) + 10), (40, 40, 44))
    for i, (_, s) in enumerate(shots):
        ov.paste(s.im.convert("RGB"), (10 + (i % cols) * (W + 10), 10 + (i // cols) * (H + 10)))
    ov.save(os.path.join(args.out, "overview.png"))
    print("wrote %d screens to %s" % (len(shots), args.out))


if __name__ == "__main__":
    main()
