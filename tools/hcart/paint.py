"""Drawing helpers shared by every art generator.

Everything is drawn supersampled (SS times the design size) and reduced with a Lanczos filter at the
end, which gives smooth edges without relying on anti-aliased primitives. All randomness comes from
generators seeded by the caller, so a run always gives the same pixels.
"""

import math

import numpy as np
from PIL import Image, ImageDraw, ImageFilter, ImageFont

SS = 4

FONT_DIR = "/usr/share/fonts/truetype/"
FACES = {
    "serif_display": "noto/NotoSerifDisplay-Bold.ttf",
    "serif": "noto/NotoSerif-Bold.ttf",
    "sans": "noto/NotoSans-Regular.ttf",
    "sans_bold": "noto/NotoSans-Bold.ttf",
    "black": "lato/Lato-Black.ttf",
    "heavy": "lato/Lato-Heavy.ttf",
    "semibold": "lato/Lato-Semibold.ttf",
    "condensed": "dejavu/DejaVuSansCondensed-Bold.ttf",
    "dejavu": "dejavu/DejaVuSans.ttf",
    "dejavu_bold": "dejavu/DejaVuSans-Bold.ttf",
    "thai_bold": "noto/NotoSansThaiUI-Bold.ttf",
}
_font_cache = {}


def font(face, size_px):
    """A face at a size given in design pixels (scaled for the supersampled canvas)."""
    key = (face, size_px)
    if key not in _font_cache:
        _font_cache[key] = ImageFont.truetype(FONT_DIR + FACES[face], int(round(size_px * SS)))
    return _font_cache[key]


def rgba(c, a=255):
    """Colour from 0xRRGGBB or a tuple."""
    if isinstance(c, int):
        return ((c >> 16) & 255, (c >> 8) & 255, c & 255, a)
    if len(c) == 3:
        return (c[0], c[1], c[2], a)
    return tuple(c)


def mix(c1, c2, t):
    a, b = rgba(c1), rgba(c2)
    return tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(4))


def S(v):
    """Design units to supersampled pixels."""
    return int(round(v * SS))


def box(x0, y0, x1, y1):
    return [S(x0), S(y0), S(x1) - 1, S(y1) - 1]


class Canvas:
    """An RGBA picture of w x h design pixels, drawn at SS times that size."""

    def __init__(self, w, h, bg=None):
        self.w, self.h = w, h
        self.im = Image.new("RGBA", (S(w), S(h)), rgba(bg) if bg is not None else (0, 0, 0, 0))

    # -- masks -------------------------------------------------------------------------------
    def mask(self):
        return Image.new("L", self.im.size, 0)

    def paint(self, mask, paint):
        """Composites paint (a colour or an RGBA picture of the canvas size) through mask."""
        bb = mask.getbbox()
        if bb is None:
            return
        m = np.asarray(mask.crop(bb), np.uint16)
        if isinstance(paint, Paint):
            p = paint.region(bb)
        elif isinstance(paint, Image.Image):
            p = np.asarray(paint.crop(bb), np.float32)
        else:
            p = np.empty(m.shape + (4,), np.float32)
            p[...] = rgba(paint)
        dst = np.asarray(self.im.crop(bb), np.float32)
        sa = p[..., 3:4] * (m[..., None] / 255.0) / 255.0
        da = dst[..., 3:4] / 255.0
        oa = sa + da * (1 - sa)
        rgb = (p[..., :3] * sa + dst[..., :3] * da * (1 - sa)) / np.maximum(oa, 1e-6)
        out = np.concatenate([rgb, oa * 255.0], axis=2)
        self.im.paste(Image.fromarray(np.clip(out + 0.5, 0, 255).astype(np.uint8), "RGBA"), bb[:2])

    # -- shapes ------------------------------------------------------------------------------
    def shape_mask(self, kind, *args, **kw):
        m = self.mask()
        d = ImageDraw.Draw(m)
        getattr(d, kind)(*args, fill=255, **kw)
        return m

    def rrect_mask(self, x0, y0, x1, y1, r):
        m = self.mask()
        ImageDraw.Draw(m).rounded_rectangle(box(x0, y0, x1, y1), radius=S(r), fill=255)
        return m

    def rrect(self, x0, y0, x1, y1, r, paint):
        self.paint(self.rrect_mask(x0, y0, x1, y1, r), paint)

    def ellipse_mask(self, x0, y0, x1, y1):
        m = self.mask()
        ImageDraw.Draw(m).ellipse(box(x0, y0, x1, y1), fill=255)
        return m

    def ellipse(self, x0, y0, x1, y1, paint):
        self.paint(self.ellipse_mask(x0, y0, x1, y1), paint)

    def circle(self, cx, cy, r, paint):
        self.ellipse(cx - r, cy - r, cx + r, cy + r, paint)

    def ring(self, cx, cy, r_out, r_in, paint):
        m = self.ellipse_mask(cx - r_out, cy - r_out, cx + r_out, cy + r_out)
        inner = self.ellipse_mask(cx - r_in, cy - r_in, cx + r_in, cy + r_in)
        self.paint(subtract(m, inner), paint)

    def polygon_mask(self, pts):
        m = self.mask()
        ImageDraw.Draw(m).polygon([(S(x), S(y)) for x, y in pts], fill=255)
        return m

    def polygon(self, pts, paint):
        self.paint(self.polygon_mask(pts), paint)

    def line(self, pts, width, paint, joint="curve"):
        m = self.mask()
        d = ImageDraw.Draw(m)
        d.line([(S(x), S(y)) for x, y in pts], fill=255, width=max(1, S(width)), joint=joint)
        r = S(width) / 2
        for x, y in (pts[0], pts[-1]):
            d.ellipse([S(x) - r, S(y) - r, S(x) + r, S(y) + r], fill=255)
        self.paint(m, paint)

    def arc(self, cx, cy, r, a0, a1, width, paint):
        m = self.mask()
        ImageDraw.Draw(m).arc(box(cx - r, cy - r, cx + r, cy + r), a0, a1, fill=255, width=S(width))
        self.paint(m, paint)

    # -- text --------------------------------------------------------------------------------
    def text_mask(self, x, y, text, fnt, anchor="la", stroke=0):
        m = self.mask()
        ImageDraw.Draw(m).text((S(x), S(y)), text, font=fnt, fill=255, anchor=anchor,
                               stroke_width=S(stroke), stroke_fill=255)
        return m

    def text(self, x, y, text, fnt, paint, anchor="la", outline=None, outline_w=0, shadow=None,
             shadow_off=(0, 2), shadow_blur=2.0):
        if shadow is not None:
            sm = self.text_mask(x + shadow_off[0], y + shadow_off[1], text, fnt, anchor, outline_w)
            self.paint(blur_mask(sm, S(shadow_blur) / 2), shadow)
        if outline is not None and outline_w > 0:
            self.paint(self.text_mask(x, y, text, fnt, anchor, outline_w), outline)
        self.paint(self.text_mask(x, y, text, fnt, anchor), paint)

    # -- effects -----------------------------------------------------------------------------
    def shadow(self, mask, color=(0, 0, 0, 150), blur=4, off=(0, 3)):
        m = Image.new("L", mask.size, 0)
        m.paste(mask, (S(off[0]), S(off[1])))
        self.paint(blur_mask(m, S(blur) / 2), color)

    def glow(self, mask, color, blur):
        self.paint(blur_mask(mask, S(blur) / 2), color)

    def paste(self, other, x, y):
        """Composites a finished design-size picture or another canvas at design position x, y."""
        im = other.im if isinstance(other, Canvas) else other.resize(
            (S(other.width), S(other.height)), Image.LANCZOS)
        layer = Image.new("RGBA", self.im.size, (0, 0, 0, 0))
        layer.paste(im, (S(x), S(y)))
        self.im = Image.alpha_composite(self.im, layer)

    def finish(self):
        out = self.im.resize((self.w, self.h), Image.LANCZOS)
        return out


def blur_mask(m, radius):
    """Gaussian blur of a mask, computed only around the shape."""
    bb = m.getbbox()
    if bb is None or radius <= 0:
        return m
    pad = int(radius * 3) + 2
    x0, y0 = max(0, bb[0] - pad), max(0, bb[1] - pad)
    x1, y1 = min(m.size[0], bb[2] + pad), min(m.size[1], bb[3] + pad)
    out = Image.new("L", m.size, 0)
    out.paste(m.crop((x0, y0, x1, y1)).filter(ImageFilter.GaussianBlur(radius)), (x0, y0))
    return out


def subtract(a, b):
    return Image.fromarray(np.clip(np.asarray(a, np.int16) - np.asarray(b, np.int16), 0, 255).astype(np.uint8))


def intersect(a, b):
    return Image.fromarray((np.asarray(a, np.uint16) * np.asarray(b, np.uint16) // 255).astype(np.uint8))


def union(a, b):
    return Image.fromarray(np.maximum(np.asarray(a), np.asarray(b)))


def inset(mask, px):
    """Shrinks a shape mask by px design pixels."""
    k = max(3, S(px) * 2 + 1)
    return mask.filter(ImageFilter.MinFilter(k if k % 2 else k + 1))


def grow(mask, px):
    k = max(3, S(px) * 2 + 1)
    return mask.filter(ImageFilter.MaxFilter(k if k % 2 else k + 1))


# -- paints --------------------------------------------------------------------------------------
# A paint is computed only over the box that a shape covers, so a gradient over a large picture
# costs no more than the shape it fills.

class Paint:
    def __init__(self, fn):
        self.fn = fn   # fn(x0, y0, x1, y1) in supersampled pixels -> float32 array (h, w, 4)

    def region(self, bb):
        return self.fn(*bb).astype(np.float32)


def _ramp(stops, t):
    stops = [(p, np.array(rgba(c), np.float32)) for p, c in stops]
    out = np.empty(t.shape + (4,), np.float32)
    out[...] = stops[0][1]
    for (p0, c0), (p1, c1) in zip(stops, stops[1:]):
        sel = (t >= p0) & (t <= p1)
        u = ((t - p0) / max(1e-9, p1 - p0))[..., None]
        out[sel] = (c0 + (c1 - c0) * u)[sel]
    out[t > stops[-1][0]] = stops[-1][1]
    return out


def vgrad(canvas, stops, y0=0, y1=None):
    """Vertical gradient through (t, colour) stops between design y0 and y1."""
    y1 = canvas.h if y1 is None else y1

    def fn(bx0, by0, bx1, by1):
        ys = (np.arange(by0, by1, dtype=np.float32) / SS - y0) / max(1e-6, (y1 - y0))
        col = _ramp(stops, np.clip(ys, 0, 1))
        return np.repeat(col[:, None, :], bx1 - bx0, axis=1)
    return Paint(fn)


def hgrad(canvas, stops, x0=0, x1=None):
    x1 = canvas.w if x1 is None else x1

    def fn(bx0, by0, bx1, by1):
        xs = (np.arange(bx0, bx1, dtype=np.float32) / SS - x0) / max(1e-6, (x1 - x0))
        col = _ramp(stops, np.clip(xs, 0, 1))
        return np.repeat(col[None, :, :], by1 - by0, axis=0)
    return Paint(fn)


def _radial_t(bb, cx, cy, rx, ry):
    bx0, by0, bx1, by1 = bb
    yy, xx = np.mgrid[by0:by1, bx0:bx1].astype(np.float32)
    return np.sqrt(((xx / SS - cx) / rx) ** 2 + ((yy / SS - cy) / ry) ** 2)


def rgrad(canvas, cx, cy, rx, ry, stops):
    """Radial (elliptic) gradient centred at design cx, cy."""
    return Paint(lambda *bb: _ramp(stops, np.clip(_radial_t(bb, cx, cy, rx, ry), 0, 1)))


_noise_cache = {}


def smooth_noise(shape, cells, seed):
    """Value noise in 0..1 over a whole picture: a coarse random grid scaled up smoothly."""
    key = (shape, cells, seed)
    if key not in _noise_cache:
        rng = np.random.default_rng(seed)
        gh, gw = max(2, int(cells[0])), max(2, int(cells[1]))
        grid = (rng.random((gh, gw)) * 255).astype(np.uint8)
        im = Image.fromarray(grid, "L").resize((shape[1], shape[0]), Image.BICUBIC)
        _noise_cache[key] = np.asarray(im)
    return _noise_cache[key]


def wood(canvas, base=0x5A2412, dark=0x2C0E06, light=0x7E3A1E, seed=1, vertical=False, grain=26):
    """Mahogany: long wavy grain lines with a few darker streaks."""
    h, w = canvas.im.size[1], canvas.im.size[0]
    n1 = smooth_noise((h, w), (6, 4) if vertical else (4, 6), seed)
    cells2 = (max(2, h // (SS * 3)), max(2, w // (SS * 40))) if not vertical else (max(2, h // (SS * 40)), max(2, w // (SS * 3)))
    n2 = smooth_noise((h, w), cells2, seed + 1)
    b, d, l = (np.array(rgba(c), np.float32) for c in (base, dark, light))

    def fn(bx0, by0, bx1, by1):
        yy, xx = np.mgrid[by0:by1, bx0:bx1].astype(np.float32)
        a1 = n1[by0:by1, bx0:bx1].astype(np.float32) / 255
        a2 = n2[by0:by1, bx0:bx1].astype(np.float32) / 255
        u = (xx if vertical else yy) / SS
        t = np.sin((u + a1 * 18) / 100.0 * grain * math.pi) * 0.5 + 0.5
        t = t ** 3 * 0.55 + a2 * 0.45
        col = b + (d - b) * (t[..., None] * 0.9) + (l - b) * ((1 - t)[..., None] ** 6 * 0.6)
        col[..., 3] = 255
        return col
    return Paint(fn)


def felt(canvas, cx, cy, rx, ry, centre=0x1E7A45, edge=0x06311A, seed=3):
    """Green baize lit from above: a radial light with a fine fibre noise."""
    h, w = canvas.im.size[1], canvas.im.size[0]
    key = ("felt", h, w, seed)
    if key not in _noise_cache:
        rng = np.random.default_rng(seed)
        n = rng.normal(0, 1, (h // 2 + 1, w // 2 + 1))
        _noise_cache[key] = np.asarray(Image.fromarray(((n * 30) + 128).clip(0, 255).astype(np.uint8)).resize((w, h), Image.BILINEAR))
    n = _noise_cache[key]
    stops = [(0, centre), (0.55, mix(centre, edge, 0.45)), (1, edge)]

    def fn(bx0, by0, bx1, by1):
        g = _ramp(stops, np.clip(_radial_t((bx0, by0, bx1, by1), cx, cy, rx, ry), 0, 1))
        g[..., :3] += (n[by0:by1, bx0:bx1].astype(np.float32) - 128)[..., None] * 0.10
        return g
    return Paint(fn)


def brass(canvas, y0, y1, vertical=True):
    """Polished brass: bands of light and shade across the rail."""
    stops = [(0, 0x6B4A12), (0.18, 0xF7E08A), (0.38, 0xC9962E), (0.6, 0x8A6418), (0.82, 0xE8C463), (1, 0x5C3E0C)]
    return vgrad(canvas, stops, y0, y1) if vertical else hgrad(canvas, stops, y0, y1)


def fade_alpha(im, y0, y1, top=1.0, bottom=0.0):
    """Multiplies a finished picture's alpha by a ramp from top (at y0) to bottom (at y1)."""
    a = np.asarray(im).astype(np.float32).copy()
    ys = np.clip((np.arange(im.height) - y0) / max(1, y1 - y0), 0, 1)
    k = top + (bottom - top) * ys
    a[..., 3] *= k[:, None]
    return Image.fromarray(np.clip(a + 0.5, 0, 255).astype(np.uint8), "RGBA")


GOLD_TEXT = [(0, 0xFFF6C8), (0.45, 0xF2C94C), (0.55, 0xC8901E), (1, 0xF8DA7A)]


def gold_text(cv, x, y, text, fnt, anchor="la", outline=0x2A1606, outline_w=1.5, shadow=(0, 0, 0, 170),
              stops=None):
    """Text filled with a metallic gold ramp, an outline and a soft shadow."""
    bbox_mask = cv.text_mask(x, y, text, fnt, anchor)
    bb = bbox_mask.getbbox()
    if bb is None:
        return
    y0, y1 = bb[1] / SS, bb[3] / SS
    if shadow is not None:
        sm = cv.text_mask(x, y + 2.5, text, fnt, anchor, outline_w)
        cv.paint(blur_mask(sm, S(2)), shadow)
    if outline is not None and outline_w:
        cv.paint(cv.text_mask(x, y, text, fnt, anchor, outline_w), outline)
    cv.paint(bbox_mask, vgrad(cv, stops or GOLD_TEXT, y0, y1))


def fit_font(face, text, max_w, size):
    """The largest size not above size at which text is at most max_w design pixels wide."""
    while size > 6:
        f = font(face, size)
        b = f.getbbox(text)
        if (b[2] - b[0]) / SS <= max_w:
            return f
        size -= 1
    return font(face, size)


def text_width(face, size, text):
    b = font(face, size).getbbox(text)
    return (b[2] - b[0]) / SS


def stars(cv, n, seed, y_max=None, color=(255, 255, 240)):
    rng = np.random.default_rng(seed)
    y_max = cv.h if y_max is None else y_max
    for _ in range(n):
        x, y = rng.random() * cv.w, rng.random() ** 1.6 * y_max
        r = 0.35 + rng.random() ** 3 * 1.1
        a = int(90 + rng.random() * 165)
        cv.circle(x, y, r, (*color, a))
        if r > 1.1:
            cv.glow(cv.ellipse_mask(x - 3 * r, y - 3 * r, x + 3 * r, y + 3 * r), (*color, 60), 4)
