"""Skins of the UI theme: the 53 regions of its embedded atlas, drawn in the lounge-car palette."""

import math

from . import paint as P
from .paint import Canvas, mix, vgrad

DARK = 0x2A1A12
BRASS = 0xB8872A
BRASS_LIGHT = 0xF3D37A
CREAM = 0xF6E7C1

# name -> (width, height, slicing) ; slicing: ("nine", x, y, w, h), ("three-h", first, mid), ("three-v", first, mid), None
REGIONS = {}


def _reg(names, size, slicing):
    for n in names:
        REGIONS[n] = (size[0], size[1], slicing)


_reg(["background-skin", "background-disabled-skin", "background-focused-skin", "background-popup-skin",
      "text-input-background-skin", "text-input-background-disabled-skin"], (32, 32), ("nine", 5, 5, 22, 22))
_reg(["button-up-skin", "button-down-skin", "button-disabled-skin", "button-call-to-action-up-skin",
      "button-call-to-action-down-skin", "button-quiet-up-skin", "button-quiet-down-skin", "button-danger-up-skin",
      "button-danger-down-skin"], (60, 60), ("nine", 5, 5, 50, 50))
_reg(["button-selected-up-skin", "button-selected-disabled-skin"], (60, 60), ("nine", 8, 8, 44, 44))
_reg(["button-back-up-skin", "button-back-down-skin", "button-back-disabled-skin"], (40, 60), ("three-h", 24, 6))
_reg(["button-forward-up-skin", "button-forward-down-skin", "button-forward-disabled-skin"], (40, 60), ("three-h", 6, 6))
_reg(["tab-down-skin", "tab-selected-skin", "tab-selected-disabled-skin"], (88, 88), ("nine", 19, 19, 50, 50))
_reg(["list-item-up-skin", "list-item-selected-skin"], (28, 82), ("nine", 13, 0, 2, 82))
_reg(["list-inset-item-first-up-skin", "list-inset-item-first-selected-skin"], (29, 96), ("nine", 13, 13, 3, 70))
_reg(["list-inset-item-last-up-skin", "list-inset-item-last-selected-skin"], (29, 88), ("nine", 13, 0, 3, 75))
_reg(["list-inset-item-single-up-skin", "list-inset-item-single-selected-skin"], (29, 88), ("nine", 13, 13, 3, 62))
_reg(["horizontal-scroll-bar-thumb-skin"], (24, 10), ("three-h", 5, 14))
_reg(["vertical-scroll-bar-thumb-skin"], (10, 24), ("three-v", 5, 14))
_reg(["primary-background"], (64, 64), None)
_reg(["background-down-skin"], (32, 32), None)
_reg(["picker-list-icon", "picker-list-item-selected-icon"], (24, 24), None)
_reg(["radio-selected-up-icon", "radio-selected-down-icon", "radio-selected-disabled-icon",
      "check-selected-up-icon", "check-selected-down-icon", "check-selected-disabled-icon"], (32, 32), None)
_reg(["page-indicator-normal-skin", "page-indicator-selected-skin"], (16, 16), None)
_reg(["callout-arrow-top-skin", "callout-arrow-bottom-skin"], (28, 14), None)
_reg(["callout-arrow-left-skin", "callout-arrow-right-skin"], (14, 28), None)
_reg(["list-accessory-drill-down-icon"], (20, 28), None)
assert len(REGIONS) == 53


def _panel(w, h, fill_top, fill_bottom, border, radius=5, border_w=2, inner_line=None):
    cv = Canvas(w, h)
    outer = cv.rrect_mask(0, 0, w, h, radius)
    cv.paint(outer, border)
    inner = cv.rrect_mask(border_w, border_w, w - border_w, h - border_w, max(1, radius - border_w))
    cv.paint(inner, vgrad(cv, [(0, fill_top), (1, fill_bottom)], 0, h))
    if inner_line is not None:
        cv.paint(P.subtract(inner, P.inset(inner, 1)), inner_line)
    return cv.finish()


def _button(w, h, base, radius=6, pressed=False, alpha=255):
    top, bottom = (mix(base, 0x000000, 0.25), mix(base, 0xFFFFFF, 0.1)) if pressed else (mix(base, 0xFFFFFF, 0.4), mix(base, 0x000000, 0.2))
    cv = Canvas(w, h)
    outer = cv.rrect_mask(0, 0, w, h, radius)
    cv.paint(outer, P.rgba(mix(base, 0x000000, 0.55), alpha))
    inner = cv.rrect_mask(1.5, 1.5, w - 1.5, h - 1.5, radius - 1)
    cv.paint(inner, vgrad(cv, [(0, P.rgba(top, alpha)), (1, P.rgba(bottom, alpha))], 0, h))
    if not pressed:
        cv.paint(P.intersect(inner, cv.rrect_mask(3, 2.5, w - 3, h * 0.5, radius - 2)), (255, 255, 255, int(70 * alpha / 255)))
    return cv.finish()


def _arrow_button(w, h, base, point_left, pressed=False):
    cv = Canvas(w, h)
    tip = 14
    if point_left:
        pts = [(0, h / 2), (tip + 6, 0), (w, 0), (w, h), (tip + 6, h)]
    else:
        pts = [(0, 0), (w - tip - 6, 0), (w, h / 2), (w - tip - 6, h), (0, h)]
    cv.polygon(pts, mix(base, 0x000000, 0.55))
    inset = [(x + (2 if x < w / 2 else -2), y + (2 if y < h / 2 else -2 if y > h / 2 else 0)) for x, y in pts]
    top, bottom = (mix(base, 0x000000, 0.25), base) if pressed else (mix(base, 0xFFFFFF, 0.4), mix(base, 0x000000, 0.2))
    cv.polygon(inset, vgrad(cv, [(0, top), (1, bottom)], 0, h))
    return cv.finish()


def _tab(base, selected):
    w = h = 88
    cv = Canvas(w, h)
    cv.rrect(0, 0, w, h + 12, 12, mix(base, 0x000000, 0.5))
    cv.rrect(2, 2, w - 2, h + 12, 10, vgrad(cv, [(0, mix(base, 0xFFFFFF, 0.35 if selected else 0.1)), (1, base)], 0, h))
    if selected:
        cv.rrect(10, h - 6, w - 10, h - 3, 1.5, BRASS_LIGHT)
    return cv.finish()


def _list_item(w, h, selected, top_round=False, bottom_round=False):
    cv = Canvas(w, h)
    r = 10
    base = 0xE2B64C if selected else 0x3A2418
    y0 = 0 if top_round else -r
    y1 = h if bottom_round else h + r
    cv.rrect(0, y0, w, y1, r, mix(base, 0x000000, 0.4))
    cv.rrect(1, y0 + 1, w - 1, y1 - 1, r - 1, vgrad(cv, [(0, mix(base, 0xFFFFFF, 0.12)), (1, base)], 0, h))
    if not bottom_round:
        cv.rrect(0, h - 1, w, h, 0, (0, 0, 0, 160))
    return cv.finish()


def _radio(kind, state):
    cv = Canvas(32, 32)
    dim = state == "disabled"
    ring = mix(BRASS, 0x777777, 0.6) if dim else BRASS
    face = 0x4A3A30 if dim else (0x1E120C if state == "down" else DARK)
    if kind == "radio":
        cv.circle(16, 16, 14, ring)
        cv.circle(16, 16, 12, face)
        cv.circle(16, 16, 6, mix(BRASS_LIGHT, 0x777777, 0.5) if dim else BRASS_LIGHT)
    else:
        cv.rrect(2, 2, 30, 30, 6, ring)
        cv.rrect(4, 4, 28, 28, 4.5, face)
        ink = mix(BRASS_LIGHT, 0x777777, 0.5) if dim else BRASS_LIGHT
        cv.line([(9, 16.5), (14, 22), (23.5, 10)], 3.4, ink)
    return cv.finish()


def _arrow(direction):
    w, h = (28, 14) if direction in ("top", "bottom") else (14, 28)
    cv = Canvas(w, h)
    pts = {"top": [(0, h), (w / 2, 0), (w, h)], "bottom": [(0, 0), (w / 2, h), (w, 0)],
           "left": [(w, 0), (0, h / 2), (w, h)], "right": [(0, 0), (w, h / 2), (0, h)]}[direction]
    cv.polygon(pts, BRASS)
    inner = [(x + (1.5 if x < w / 2 else -1.5 if x > w / 2 else 0), y + (1.5 if y < h / 2 else -1.5 if y > h / 2 else 0)) for x, y in pts]
    cv.polygon(inner, 0x1E120C)
    return cv.finish()


def _tile():
    cv = Canvas(64, 64)
    cv.rrect(0, 0, 64, 64, 0, 0x1A100B)
    for ox in (0, 64):
        for oy in (0, 64):
            cv.polygon([(ox, oy - 10), (ox + 10, oy), (ox, oy + 10), (ox - 10, oy)], (90, 60, 30, 90))
    cv.polygon([(32, 22), (42, 32), (32, 42), (22, 32)], (90, 60, 30, 90))
    cv.circle(32, 32, 2, (200, 150, 70, 90))
    return cv.finish()


def regions():
    out = {}
    bg = dict(fill_top=0x3A2418, fill_bottom=0x24150E)
    out["background-skin"] = _panel(32, 32, border=BRASS, **bg)
    out["background-disabled-skin"] = _panel(32, 32, 0x3A3430, 0x2A2522, border=0x6A5E52)
    out["background-focused-skin"] = _panel(32, 32, border=BRASS_LIGHT, inner_line=(255, 230, 160, 90), **bg)
    out["background-popup-skin"] = _panel(32, 32, 0x2A1A12, 0x160C08, border=BRASS, radius=7, border_w=2.5)
    out["text-input-background-skin"] = _panel(32, 32, 0x1E120C, 0x2A1A12, border=BRASS)
    out["text-input-background-disabled-skin"] = _panel(32, 32, 0x2A2522, 0x35302C, border=0x6A5E52)
    out["background-down-skin"] = _panel(32, 32, 0x1A0F0A, 0x2A1A12, border=BRASS_LIGHT)
    cream, gold, quiet, danger = 0xF0DDB0, 0xF2A93B, 0xC9B79A, 0xE57368
    out["button-up-skin"] = _button(60, 60, cream)
    out["button-down-skin"] = _button(60, 60, cream, pressed=True)
    out["button-disabled-skin"] = _button(60, 60, 0x8A8076, alpha=200)
    out["button-call-to-action-up-skin"] = _button(60, 60, gold)
    out["button-call-to-action-down-skin"] = _button(60, 60, gold, pressed=True)
    out["button-quiet-up-skin"] = _button(60, 60, quiet, alpha=150)
    out["button-quiet-down-skin"] = _button(60, 60, quiet, pressed=True, alpha=190)
    out["button-danger-up-skin"] = _button(60, 60, danger)
    out["button-danger-down-skin"] = _button(60, 60, danger, pressed=True)
    out["button-selected-up-skin"] = _button(60, 60, 0xF6D77A, radius=9)
    out["button-selected-disabled-skin"] = _button(60, 60, 0xA89A7A, radius=9, alpha=200)
    for state, pressed, base in (("up", False, cream), ("down", True, cream), ("disabled", False, 0x8A8076)):
        out["button-back-%s-skin" % state] = _arrow_button(40, 60, base, True, pressed)
        out["button-forward-%s-skin" % state] = _arrow_button(40, 60, base, False, pressed)
    out["tab-down-skin"] = _tab(0x4A3022, False)
    out["tab-selected-skin"] = _tab(0xE2B64C, True)
    out["tab-selected-disabled-skin"] = _tab(0x8A8076, True)
    for sel in (False, True):
        suffix = "selected" if sel else "up"
        out["list-item-%s-skin" % suffix] = _list_item(28, 82, sel)
        out["list-inset-item-first-%s-skin" % suffix] = _list_item(29, 96, sel, top_round=True)
        out["list-inset-item-last-%s-skin" % suffix] = _list_item(29, 88, sel, bottom_round=True)
        out["list-inset-item-single-%s-skin" % suffix] = _list_item(29, 88, sel, top_round=True, bottom_round=True)
    cv = Canvas(24, 10)
    cv.rrect(0, 0, 24, 10, 5, (243, 211, 122, 200))
    out["horizontal-scroll-bar-thumb-skin"] = cv.finish()
    cv = Canvas(10, 24)
    cv.rrect(0, 0, 10, 24, 5, (243, 211, 122, 200))
    out["vertical-scroll-bar-thumb-skin"] = cv.finish()
    out["primary-background"] = _tile()
    cv = Canvas(24, 24)
    cv.polygon([(5, 8), (19, 8), (12, 17)], 0x1A1816)
    out["picker-list-icon"] = cv.finish()
    cv = Canvas(24, 24)
    cv.line([(5, 12.5), (10, 17.5), (19.5, 6.5)], 3.2, 0x1A1816)
    out["picker-list-item-selected-icon"] = cv.finish()
    for kind in ("radio", "check"):
        for state in ("up", "down", "disabled"):
            out["%s-selected-%s-icon" % (kind, state)] = _radio(kind, state)
    cv = Canvas(16, 16)
    cv.circle(8, 8, 5, (201, 183, 154, 160))
    out["page-indicator-normal-skin"] = cv.finish()
    cv = Canvas(16, 16)
    cv.circle(8, 8, 6.5, BRASS_LIGHT)
    cv.circle(8, 8, 3, 0xFFF8D8)
    out["page-indicator-selected-skin"] = cv.finish()
    for d in ("top", "right", "bottom", "left"):
        out["callout-arrow-%s-skin" % d] = _arrow(d)
    cv = Canvas(20, 28)
    cv.line([(6, 5), (14, 14), (6, 23)], 3.4, BRASS_LIGHT)
    out["list-accessory-drill-down-icon"] = cv.finish()
    assert set(out) == set(REGIONS), set(REGIONS) ^ set(out)
    for n, im in out.items():
        assert im.size == REGIONS[n][:2], n
    return out
