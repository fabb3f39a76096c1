"""Text data of the package: settings, languages, string tables, font sizes and the two layouts."""

import base64
import hashlib
import os
from xml.sax.saxutils import escape, quoteattr

from . import layout

SETTINGS_NS = "urn:harrowclub:settings:1"

# Entries the application reads by key, with their fixed values.
FIXED_SETTINGS = [
    ("login_audio", "assets/audio/login"),
    ("remaining_audio", "assets/audio/remaining"),
    ("login_assetsPath", "assets/themes/defaultTheme/login/"),
    ("station_assetsPath", "assets/themes/defaultTheme/station/"),
    ("game_assetsPath", "assets/themes/defaultTheme/game/"),
    ("ThreeCP_gamePosXmlPath", "assets/themes/defaultTheme/gamePositionsXml/3CP/"),
    ("TP_gamePosXmlPath", "assets/themes/defaultTheme/gamePositionsXml/TP/"),
    ("game_PosXml_name", "gamescreen.xml"),
    ("pelko123", "gamescreen.xml"),
]

SITE = "https://harrowclub.example"


def billing_test_key():
    """A well-formed 2048-bit RSA public key (DER, base64) for the simulated store.

    The modulus is derived from a fixed phrase, so no private key exists for it anywhere: it can
    verify nothing and reveals nothing, which is all a desktop build needs.
    """
    stream = b""
    counter = 0
    while len(stream) < 256:
        stream += hashlib.sha256(b"harrow-club simulated billing key %d" % counter).digest()
        counter += 1
    modulus = bytearray(stream[:256])
    modulus[0] |= 0x80
    modulus[-1] |= 0x01
    rsa_key = bytes.fromhex("3082010a0282010100") + bytes(modulus) + bytes.fromhex("0203010001")
    spki = bytes.fromhex("30820122300d06092a864886f70d0101010500") + bytes.fromhex("0382010f00") + rsa_key
    return base64.b64encode(spki).decode("ascii")


# Settings left to the application: addresses of the outside services (the embedded stand-in
# service answers all of them), the keys and ids handed to the simulated device services, and the
# links opened in the browser. None of these is a secret.
OWN_SETTINGS = [
    ("config_service_url", "embedded"),
    ("game_service_url", "embedded"),
    ("connectivity_probe_url", "embedded"),
    ("social_graph_url", "embedded"),
    ("storage_bucket_url", "embedded"),
    ("help_page_url", "embedded"),
    ("social_app_id", "480800213000001"),
    ("analytics_app_key", "HARROWCLUBDESKTOP213"),
    ("push_sender_id", "480800021300"),
    ("interstitial_ad_unit_id", "ca-app-pub-0000480800000213/4808002130"),
    ("billing_public_key", None),
    ("store_link_android", SITE + "/get/android"),
    ("store_link_ios", SITE + "/get/ios"),
    ("ticket_web_link", SITE + "/play"),
    ("play_store_url", SITE + "/store/android"),
    ("app_store_url", SITE + "/store/ios"),
    ("feed_store_listing_url", SITE + "/store/android"),
    ("feed_picture_url", SITE + "/img/harrow-club-feed.png"),
    ("feedback_mail_to", "support@harrowclub.example"),
    ("feedback_mail_cc", "feedback@harrowclub.example"),
    ("test_guest_mail", "guest.tester@harrowclub.example"),
    ("social_page_url", SITE + "/social"),
    ("video_url_1", SITE + "/videos/night-express"),
    ("video_url_2", SITE + "/videos/dining-car"),
    ("video_url_3", SITE + "/videos/high-stakes"),
    ("video_url_4", SITE + "/videos/last-stop"),
    ("mirthvale_store_url", SITE + "/apps/mirthvale"),
    ("brambo_store_url", SITE + "/apps/brambo"),
]


def config_setting_xml():
    lines = ['<?xml version="1.0" encoding="utf-8"?>',
             '<cs:settings xmlns:cs="%s">' % SETTINGS_NS,
             "  <!-- Folders and layout files the application reads. -->"]
    for k, v in FIXED_SETTINGS:
        lines.append('  <cs:property id=%s value=%s/>' % (quoteattr(k), quoteattr(v)))
    lines.append('  <!-- Outside services ("embedded": the stand-in service started in-process), their keys and ids,')
    lines.append('       and the links opened in the browser. -->')
    for k, v in OWN_SETTINGS:
        v = billing_test_key() if v is None else v
        lines.append('  <cs:property id=%s value=%s/>' % (quoteattr(k), quoteattr(v)))
    lines.append("</cs:settings>")
    return "\n".join(lines) + "\n"


LANGS = [("eng", "English", "NotoSansUI"), ("th", "Thai", "NotoSansThaiUI")]


def langs_xml():
    lines = ['<?xml version="1.0" encoding="utf-8"?>', "<languages>"]
    for i, n, f in LANGS:
        lines.append('  <language id=%s name=%s font=%s/>' % (quoteattr(i), quoteattr(n), quoteattr(f)))
    lines.append("</languages>")
    return "\n".join(lines) + "\n"


# id, English, Thai.
STRINGS = [
    ("areyouSure", "ARE YOU SURE ?", "คุณแน่ใจหรือไม่ ?"),
    ("leaveGameMsg", "You want to exit the application ?", "คุณต้องการออกจากแอปพลิเคชันหรือไม่ ?"),
    ("leaveRoomMsg", "You want to leave the table ?", "คุณต้องการออกจากโต๊ะหรือไม่ ?"),
    ("RefilChips", "Oops! You don't have enough chips", "อุ๊ย! ชิปของคุณไม่พอ"),
    ("comingsoon", "To be integrated. Please wait for the next build.", "กำลังพัฒนา โปรดรอเวอร์ชันถัดไป"),
    ("Play3Card", "Play Now", "เล่นเลย"),
    ("GuestLogin", "Login As Guest", "เข้าสู่ระบบแบบผู้เยี่ยมชม"),
    ("FbLogin", "Facebook Login", "เข้าสู่ระบบด้วย Facebook"),
    ("MatchSettlement", "Payoff", "ผลการจ่าย"),
    ("Ok", "Ok", "ตกลง"),
    ("ok_btn", "OK", "ตกลง"),
    ("cancel_btn", "Cancel", "ยกเลิก"),
    ("gameerror", "The table lost its way. Back to the station.", "เกิดข้อผิดพลาดที่โต๊ะ กลับสู่สถานี"),
    ("accessoryfailed", "This accessory could not be bought. Please try again later.",
     "ซื้อของตกแต่งชิ้นนี้ไม่สำเร็จ โปรดลองอีกครั้งภายหลัง"),
    ("dealer.qualified", "Dealer qualifies", "เจ้ามือผ่านเกณฑ์"),
    ("dealer.notqualified", "Dealer does not qualify", "เจ้ามือไม่ผ่านเกณฑ์"),
    ("Deal", "Deal", "แจกไพ่"),
    ("fold", "Fold", "หมอบ"),
    ("3CP.Play", "Play", "เล่น"),
    ("3CP.nextmatch", "Next hand in", "ตาถัดไปใน"),
    ("3CP.PairPlus", "Pair Plus", "แพร์พลัส"),
    ("3CP.Ante", "Ante", "แอนตี้"),
    ("3CP.Payout.Play", "Play", "เล่น"),
    ("3CP.AnteBonus", "Ante Bonus", "โบนัสแอนตี้"),
    ("ticket.joinerrortitle", "CANNOT JOIN", "เข้าร่วมไม่ได้"),
    ("ticket.joinerrormsgs", "This pass is no longer valid.", "บัตรผ่านนี้ใช้ไม่ได้แล้ว"),
    ("English", "English", "อังกฤษ"),
    ("Thai", "Thai", "ไทย"),
]


def strings_xml(lang):
    col = 1 if lang == "eng" else 2
    lines = ['<?xml version="1.0" encoding="utf-8"?>', "<MainText>"]
    for row in STRINGS:
        text = row[col]
        assert "]]>" not in text
        lines.append('  <Text id=%s><![CDATA[%s]]></Text>' % (quoteattr(row[0]), text))
    lines.append("</MainText>")
    return "\n".join(lines) + "\n"


def fontsize_xml():
    lines = ['<?xml version="1.0" encoding="utf-8"?>', "<fontsize>"]
    for name, size in layout.FONT_SIZES:
        lines.append('  <%s size="%s"/>' % (name, size))
    lines.append("</fontsize>")
    return "\n".join(lines) + "\n"


def _num(v):
    return ("%g" % v) if isinstance(v, float) else str(v)


def _tree_xml(root, entries, head=(), indent="  "):
    """Writes (path, attrs) entries, parents before children, as nested elements under theme."""
    children = {}
    order = []
    for path, attrs in entries:
        parts = path.split("/")
        parent = "/".join(parts[:-1])
        children.setdefault(parent, []).append(path)
        order.append(path)
    attrs_of = dict(entries)

    def emit(path, depth):
        name = path.split("/")[-1]
        a = "".join(" %s=%s" % (k, quoteattr(_num(v))) for k, v in attrs_of[path].items())
        kids = children.get(path, [])
        pad = indent * depth
        if not kids:
            return [pad + "<%s%s/>" % (name, a)]
        out = [pad + "<%s%s>" % (name, a)]
        for k in kids:
            out += emit(k, depth + 1)
        out.append(pad + "</%s>" % name)
        return out

    lines = ['<?xml version="1.0" encoding="utf-8"?>', "<%s>" % root, indent + "<theme>"]
    lines += [indent * 2 + h for h in head]
    for top in children.get("", []):
        lines += emit(top, 2)
    lines += [indent + "</theme>", "</%s>" % root]
    return "\n".join(lines) + "\n"


def mainscreen_xml():
    return _tree_xml("mainscreen", layout.MAINSCREEN)


def gamescreen_xml():
    return _tree_xml("gamescreen", layout.GAMESCREEN, head=["<name>Three Card Poker</name>"])


def write_all(out):
    """Writes every text file of the package below out (the application directory)."""
    files = {
        "ConfigSetting.xml": config_setting_xml(),
        "assets/language/langs.xml": langs_xml(),
        "assets/language/eng/strings.xml": strings_xml("eng"),
        "assets/language/th/strings.xml": strings_xml("th"),
        "assets/themes/defaultTheme/main/480_800/common/fontsize.xml": fontsize_xml(),
        "assets/themes/defaultTheme/main/480_800/common/mainscreen.xml": mainscreen_xml(),
        "assets/themes/defaultTheme/gamePositionsXml/3CP/480_800/gamescreen.xml": gamescreen_xml(),
        "assets/themes/defaultTheme/gamePositionsXml/TP/480_800/gamescreen.xml": gamescreen_xml(),
    }
    for rel, text in files.items():
        path = os.path.join(out, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8", newline="\n") as f:
            f.write(text)
    return list(files)
