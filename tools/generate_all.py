#!/usr/bin/env python3
"""Regenerates every file of the application directory package/ from the generators in tools/hcart.

    python3 tools/generate_all.py            # rewrite package/ in place
    python3 tools/generate_all.py --check    # regenerate into a scratch folder and compare with package/
    python3 tools/generate_all.py --out DIR  # write a complete package somewhere else

Everything is deterministic (fixed seeds, no time stamps in any file), so a run reproduces the
committed files byte for byte; --check says which files differ.
"""

import argparse
import filecmp
import os
import shutil
import sys
import tempfile
import time
from concurrent.futures import ProcessPoolExecutor

HERE = os.path.dirname(os.path.abspath(__file__))


def _ensure_interpreter():
    """The generators need Debian's python3-pil and python3-numpy; re-run under /usr/bin/python3 if
    the interpreter on PATH (a virtual environment, say) lacks them."""
    try:
        import numpy  # noqa: F401
        import PIL  # noqa: F401
    except ImportError:
        if os.path.exists("/usr/bin/python3") and os.path.realpath(sys.executable) != os.path.realpath("/usr/bin/python3"):
            os.execv("/usr/bin/python3", ["/usr/bin/python3"] + sys.argv)
        raise


_ensure_interpreter()
sys.path.insert(0, HERE)

from hcart import anim, atlas, bmfont, cards, chips, data, fonts, items, portraits, scenes, sounds, theme, ui  # noqa: E402

LOGIN_SHEET = "assets/themes/defaultTheme/login/480_800"
THEME_DIR = "assets/themes/defaultTheme/uitheme"
THEME_ATLAS = "app_theme"
SPLASH = "assets/splash.jpg"


# --- region groups, each rendered in its own process -----------------------------------------------

LOGIN_UI = ("login_fb", "ok_btn", "cancel_btn", "whiteblackbtn", "generic_btn", "backbtn")
GAME_UI = ("store_icon", "deal_btn", "play_btn", "fold_btn", "subtractbtn_1", "addbtn_1", "ante", "pairplus",
           "strength_bar", "strength_indicator")

def group_login():
    return {
        "bg_screen": scenes.bg_screen(), "login_screen": scenes.login_screen(), "welcome_screen": scenes.welcome_screen(),
        "generic_popup": scenes.generic_popup(),
        **ui.regions(LOGIN_UI),
    }


STATION_UI = ("playnow_btn", "selectroom_btn", "shop_btn", "settings_btn", "share_btn", "inventory_btn", "musicon",
              "musicoff", "mobileon", "mobileoff", "exit")


def group_station():
    out = {"gameselection_screen": scenes.gameselection_screen(), "dealerprofile": scenes.dealerprofile()}
    out.update(ui.regions(STATION_UI))
    out.update(portraits.regions())
    out.update({k: v for k, v in chips.regions().items() if k.startswith("chip_pack")})
    out.update({n: f() for n, f in items.OFFER_LOGOS})
    return out


def group_game():
    out = {"playerprofile": scenes.playerprofile(), "winnerprofile": scenes.payout_panel(True),
           "loserprofile": scenes.payout_panel(False), "pokersymbol": scenes.pokersymbol()}
    out.update(ui.regions(GAME_UI))
    out.update(cards.regions())
    out.update({k: v for k, v in chips.regions().items() if not k.startswith("chip_pack")})
    return out


def group_store():
    out = {"item_area": scenes.item_area(), "pricetag": scenes.pricetag()}
    out.update({n: f() for n, f in items.ACCESSORIES})
    return out


GROUPS = [("sprite_login", group_login), ("sprite_station", group_station), ("sprite_game", group_game),
          ("sprite_store", group_store), ("circleloading", anim.regions), ("sprite_anim", anim.anim_regions)]


def _render_group(i):
    name, fn = GROUPS[i]
    return name, fn()


def _render_theme():
    return theme.regions()


def _render_splash():
    return scenes.splash()


def _sounds(out):
    return sounds.write(out)


def generate(out, workers):
    t0 = time.time()
    os.makedirs(out, exist_ok=True)
    data.write_all(out)
    fonts.write(out)
    sheet = os.path.join(out, LOGIN_SHEET)
    with ProcessPoolExecutor(max_workers=workers) as pool:
        snd = pool.submit(_sounds, out)
        th = pool.submit(_render_theme)
        sp = pool.submit(_render_splash)
        groups = [pool.submit(_render_group, i) for i in range(len(GROUPS))]
        for g in groups:
            name, regions = g.result()
            atlas.pack(sorted(regions.items()), sheet, name)
        atlas.pack(sorted(th.result().items()), os.path.join(out, THEME_DIR), THEME_ATLAS)
        sp.result().save(os.path.join(out, SPLASH), "JPEG", quality=90, optimize=True)
        bmfont.write(sheet)
        summary = snd.result()
    for folder, name, peak, secs in summary:
        print("  sound %-9s %-20s %5.2f s  peak %.3f" % (folder, name, secs, peak))
    print("generated %s in %.1f s" % (out, time.time() - t0))


def _all_files(root):
    out = set()
    for d, _, files in os.walk(root):
        for f in files:
            out.add(os.path.relpath(os.path.join(d, f), root))
    return out


def check(package, workers):
    with tempfile.TemporaryDirectory() as tmp:
        generate(tmp, workers)
        new, old = _all_files(tmp), _all_files(package)
        missing, extra = sorted(new - old), sorted(old - new)
        differ = sorted(f for f in new & old if not filecmp.cmp(os.path.join(tmp, f), os.path.join(package, f), shallow=False))
    for label, files in (("not in package", missing), ("not generated", extra), ("different", differ)):
        for f in files:
            print("%-15s %s" % (label, f))
    ok = not (missing or extra or differ)
    print("package is %s" % ("up to date" if ok else "OUT OF DATE"))
    return ok


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--out", default=os.path.join(HERE, "..", "package"))
    ap.add_argument("--check", action="store_true")
    ap.add_argument("--jobs", type=int, default=min(8, os.cpu_count() or 1))
    args = ap.parse_args()
    out = os.path.abspath(args.out)
    if args.check:
        sys.exit(0 if check(out, args.jobs) else 1)
    # build aside and swap in, so that a failed run leaves the old package whole
    tmp = tempfile.mkdtemp(prefix=".package-", dir=os.path.dirname(out))
    try:
        generate(tmp, args.jobs)
        if os.path.exists(out):
            shutil.rmtree(out)
        os.rename(tmp, out)
    finally:
        if os.path.exists(tmp):
            shutil.rmtree(tmp)


if __name__ == "__main__":
    main()
