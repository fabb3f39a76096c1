/*
 * Lays out and draws a box of text, lazily: setters only store a value and mark the cache dirty,
 * and whatever needs a size or a picture calls update() first. That rebuilds the layout through
 * one of two paths, a bitmap font when the registry has one under the face name, otherwise
 * TrueType glyphs cut to the box. The TrueType path works in device pixels and converts back to
 * points when it stores its results. Auto size writes the box itself during the rebuild, which is
 * why the box and the caches are mutable. render() then only turns the cached glyphs into quads.
 */
#include "display/TextField.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "display/DisplayRoot.h"
#include "display/FontRegistry.h"
#include "display/RenderSupport.h"
#include "display/TrueTypeFace.h"

namespace rt {
namespace {

// Byte offset of the code point at index count.
size_t byteOffsetOf(const std::string& text, size_t from, int count) {
    size_t i = from;
    while (i < text.size() && count > 0) {
        // UTF-8 continuation bytes look like 10xxxxxx, so skipping them after the lead byte lands
        // on the next code point: for "é" (C3 A9), from 0 and count 1 give 2. The result stops at
        // the end of the text when count is too large.
        ++i;
        while (i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) ++i;
        --count;
    }
    return i;
}

// Greedy wrapping at spaces; a word longer than the line is cut. *cut tells whether that happened.
std::vector<std::string> wrapLines(const TrueTypeFace& face, const std::string& text, double maxWidth,
                                   bool wrap, bool* cut) {
    std::vector<std::string> lines;
    size_t start = 0;
    // The <= lets an empty text, or one ending in a newline, yield a last empty line: "a\n" gives
    // "a" and "".
    while (start <= text.size()) {
        size_t nl = text.find('\n', start);
        std::string para = text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
        if (!para.empty() && para.back() == '\r') para.pop_back();
        if (!wrap || maxWidth <= 0) {
            lines.push_back(para);
        } else {
            size_t pos = 0;
            // The loop below does not run for an empty paragraph, so its blank line is added here.
            if (para.empty()) lines.emplace_back();
            while (pos < para.size()) {
                std::string rest = para.substr(pos);
                size_t fitEnd = face.fit(rest, maxWidth);
                if (fitEnd >= rest.size()) {
                    lines.push_back(rest);
                    break;
                }
                // The search includes the byte at fitEnd itself, so a space right after the
                // fitting part is a valid break: "ab cd" with fitEnd 2 gives "ab", and "cd" starts
                // the next line once the space is skipped.
                size_t space = rest.rfind(' ', fitEnd);
                size_t breakAt = space != std::string::npos && space > 0 ? space : fitEnd;
                // When not even one character fits, one whole code point is taken anyway; with
                // breakAt at 0 the loop would never advance.
                if (breakAt == 0) breakAt = byteOffsetOf(rest, 0, 1);
                if (space == std::string::npos || space == 0) *cut = true;
                lines.push_back(rest.substr(0, breakAt));
                pos += breakAt;
                while (pos < para.size() && para[pos] == ' ') ++pos;
            }
        }
        if (nl == std::string::npos) break;
        start = nl + 1;
    }
    return lines;
}

// Larger boxes count as unbounded (no wrapping, no alignment inside them).
constexpr double kMaxBox = 1e6;

// The modes follow the declaration order of HAlign and VAlign: start, centre, end. Content larger
// than the box gives a negative offset, so a 120 wide block centred in 100 starts at -10.
double alignOffset(double box, double content, int mode) {
    if (mode == 0) return 0;
    if (mode == 1) return (box - content) / 2;
    return box - content;
}

}  // namespace

TextField::TextField(double width, double height, std::string text, std::string fontName, double fontSize,
                     std::uint32_t color, bool bold)
    : _text(std::move(text)), _w(width), _h(height) {
    _format.font = std::move(fontName);
    _format.size = fontSize;
    _format.color = color & 0xFFFFFF;
    _format.bold = bold;
}

TextField::~TextField() = default;

void TextField::setText(std::string text) {
    // An unchanged text keeps the cached layout, so setting the same string repeatedly costs no
    // new shaping.
    if (text == _text) return;
    _text = std::move(text);
    invalidate();
}
void TextField::setFormat(const TextFormat& format) {
    _format = format;
    invalidate();
}
void TextField::setFontName(std::string name) {
    _format.font = std::move(name);
    invalidate();
}
void TextField::setFontSize(double size) {
    _format.size = size;
    invalidate();
}
void TextField::setColor(std::uint32_t rgb) {
    _format.color = rgb & 0xFFFFFF;
    invalidate();
}
void TextField::setBold(bool on) {
    _format.bold = on;
    invalidate();
}
void TextField::setItalic(bool on) {
    _format.italic = on;
    invalidate();
}
void TextField::setUnderline(bool on) {
    _format.underline = on;
    invalidate();
}
void TextField::setHAlign(HAlign a) {
    _format.hAlign = a;
    invalidate();
}
void TextField::setVAlign(VAlign a) {
    _format.vAlign = a;
    invalidate();
}
void TextField::setLeading(double points) {
    _format.leading = points;
    invalidate();
}
void TextField::setAutoSize(AutoSize a) {
    _autoSize = a;
    invalidate();
}
void TextField::setAutoScale(bool on) {
    _autoScale = on;
    invalidate();
}
void TextField::setWordWrap(bool on) {
    _wordWrap = on;
    invalidate();
}

double TextField::width() const {
    // Auto size may replace the box during the rebuild, so the layout has to be current before the
    // size is read.
    update();
    return DisplayObject::width();
}
double TextField::height() const {
    update();
    return DisplayObject::height();
}
void TextField::setWidth(double w) {
    // The argument includes the object's scale, while _w does not: at scaleX 2, a width of 200
    // stores 100. A zero scale cannot be divided out, so the value is stored as it is. With
    // horizontal auto size the next update() overwrites it.
    _w = scaleX() != 0 ? w / scaleX() : w;
    invalidate();
}
void TextField::setHeight(double h) {
    _h = scaleY() != 0 ? h / scaleY() : h;
    invalidate();
}

Rectangle TextField::localBounds() const {
    update();
    return {0, 0, _w, _h};
}

Rectangle TextField::textBounds() const {
    update();
    return _textBounds;
}

bool TextField::usesBitmapFont() const {
    // Asks the registry directly, so the answer does not depend on a layout having been built.
    return FontRegistry::instance().getBitmapFont(_format.font) != nullptr;
}

void TextField::update() const {
    if (!_dirty) return;
    _dirty = false;
    _bitmapFont = FontRegistry::instance().getBitmapFont(_format.font);
    if (_bitmapFont) {
        _face.reset();
        _glyphQuads.clear();
        updateBitmap(*_bitmapFont);
        return;
    }
    _layout = {};
    updateTrueType();
}

void TextField::applyAutoSize(double textW, double textH) const {
    if (_autoSize == AutoSize::Horizontal || _autoSize == AutoSize::Both) _w = textW;
    if (_autoSize == AutoSize::Vertical || _autoSize == AutoSize::Both) _h = textH;
}

void TextField::updateBitmap(const BitmapFont& font) const {
    bool growW = _autoSize == AutoSize::Horizontal || _autoSize == AutoSize::Both;
    bool growH = _autoSize == AutoSize::Vertical || _autoSize == AutoSize::Both;
    constexpr double kUnbounded = 1e7;
    // A box without a usable size (infinite, NaN) lays the text out from its top-left corner.
    bool openW = growW || !(_w <= kMaxBox), openH = growH || !(_h <= kMaxBox);
    // An open side gets a huge box and start alignment, since centring in it would push the text
    // millions of points away. Negative sizes count as 0.
    double boxW = openW ? kUnbounded : std::max(0.0, _w), boxH = openH ? kUnbounded : std::max(0.0, _h);
    HAlign h = openW ? HAlign::Left : _format.hAlign;
    VAlign v = openH ? VAlign::Top : _format.vAlign;
    _layout = font.layout(_text, boxW, boxH, _format.size, h, v, _autoScale && !openW && !openH,
                          _wordWrap && !openW, _format.leading);
    if (growW || growH) {
        applyAutoSize(_layout.textBounds.right(), _layout.textBounds.bottom());
        // The second pass aligns the text inside the box that auto size has just set. Wrapping
        // stays off when the width grew, so the text is not broken against a width taken from
        // itself.
        _layout = font.layout(_text, _w, _h, _format.size, _format.hAlign, _format.vAlign, false,
                              _wordWrap && !growW, _format.leading);
    }
    _textBounds = _layout.textBounds;
}

void TextField::updateTrueType() const {
    _glyphQuads.clear();
    // Held until the new layout has its own, so glyphs both use stay in the atlas.
    std::shared_ptr<TrueTypeFace> previous = std::move(_face);
    _face.reset();
    auto* root = DisplayRoot::current();
    _renderScale = std::clamp(root ? root->contentScaleFactor() : 1.0, 0.25, 8.0);
    bool growW = _autoSize == AutoSize::Horizontal || _autoSize == AutoSize::Both;
    bool growH = _autoSize == AutoSize::Vertical || _autoSize == AutoSize::Both;
    // A box without a usable size (infinite, NaN) grows with the text but keeps its own size.
    bool openW = growW || !(_w <= kMaxBox), openH = growH || !(_h <= kMaxBox);
    bool wrap = _wordWrap && !openW;
    double boxW = openW ? 0 : std::max(0.0, _w) * _renderScale;
    double boxH = openH ? 0 : std::max(0.0, _h) * _renderScale;
    auto& fonts = FontRegistry::instance();
    bool synthetic = false;
    std::string path = fonts.resolveFace(_format.font, _format.bold, &synthetic);

    // A size beyond any screen (or not a number) would only ask the rasteriser for giant bitmaps.
    double wantedPx = _format.size * _renderScale;
    // NaN fails the comparison and ends at 1 pixel, as do sizes below one. The cap is applied
    // before rounding, so an infinite size never reaches the integer conversion.
    int px = wantedPx >= 1 ? static_cast<int>(std::lround(std::min(wantedPx, 2048.0))) : 1;
    std::shared_ptr<TrueTypeFace> face;
    std::vector<TrueTypeFace::Line> lines;
    int lineSkip = 0, blockW = 0, blockH = 0;
    double leadingPx = _format.leading * _renderScale;
    // Each try wraps and shapes again, because line breaks change with the glyph size. Without
    // autoScale, or with an open side, the first try is final; otherwise the size drops a pixel at
    // a time until the text fits, 4 pixels are reached or the tries run out.
    for (int attempt = 0; attempt < 200; ++attempt) {
        face = TrueTypeFace::open(path, px, synthetic, _format.italic);
        if (!face) break;
        bool cut = false;
        lines.clear();
        for (const auto& text : wrapLines(*face, _text, boxW, wrap, &cut)) lines.push_back(face->shape(text));
        lineSkip = face->lineSkip();
        blockW = 0;
        for (const auto& l : lines) blockW = std::max(blockW, static_cast<int>(l.width));
        // Leading counts only between lines: three lines with a skip of 20 and a leading of 4 take
        // 3 * 24 - 4 = 68 pixels.
        blockH = static_cast<int>(std::ceil(lines.size() * (lineSkip + leadingPx) - leadingPx));
        // A cut word counts as not fitting although its pieces are narrow enough, so autoScale
        // prefers smaller text to broken words.
        bool fits = !cut && (openH || blockH <= boxH + 0.5) && (openW || blockW <= boxW + 0.5);
        if (!_autoScale || fits || openW || openH || px <= 4) break;
        --px;
    }
    // An empty text still produced one empty line with a height; resetting it lets an auto-sized
    // field shrink to 0.
    if (_text.empty() || !face) {
        lines.clear();
        blockW = 0;
        blockH = 0;
    }
    applyAutoSize(blockW / _renderScale, blockH / _renderScale);
    // A side that is open but does not grow takes the block's own size, which makes its alignment
    // offset 0 and keeps infinite or NaN sizes out of the arithmetic below.
    boxW = openW && !growW ? blockW : _w * _renderScale;
    boxH = openH && !growH ? blockH : _h * _renderScale;

    int hMode = static_cast<int>(_format.hAlign), vMode = static_cast<int>(_format.vAlign);
    double blockX = alignOffset(boxW, blockW, hMode), blockY = alignOffset(boxH, blockH, vMode);
    _textBounds =
        Rectangle(blockX / _renderScale, blockY / _renderScale, blockW / _renderScale, blockH / _renderScale);
    if (lines.empty() || blockW <= 0 || blockH <= 0) return;
    // The quads hold raw slot pointers obtained from this face's images, so the face is kept as
    // long as they are.
    _face = face;

    // Only the part of the text inside the box is drawn (text never spills out of its field): glyphs
    // are cut at its edges, so no clip rectangle breaks the field's batch.
    Rectangle box(0, 0, boxW, boxH);
    const GlyphSlot* anySlot = nullptr;
    auto addPiece = [&](const Rectangle& where, const Rectangle& pixels, const GlyphSlot* slot, bool white) {
        Rectangle shown = box.intersection(where);
        if (shown.isEmpty() || where.width <= 0 || where.height <= 0) return;
        Rectangle part = pixels;
        if (!white) {
            double fx = pixels.width / where.width, fy = pixels.height / where.height;
            // The atlas area is cut in proportion to the visible part: a glyph 10 wide at x -4,
            // with pixels starting at 100, shows 6 pixels starting at 104.
            part = Rectangle(pixels.x + (shown.x - where.x) * fx, pixels.y + (shown.y - where.y) * fy,
                             shown.width * fx, shown.height * fy);
        }
        _glyphQuads.push_back(GlyphQuad{Rectangle(shown.x / _renderScale, shown.y / _renderScale,
                                                  shown.width / _renderScale, shown.height / _renderScale),
                                        part, slot, white});
    };
    for (size_t i = 0; i < lines.size(); ++i) {
        const auto& line = lines[i];
        // Lines are aligned within the block, and the block within the box. Positions are rounded
        // to whole pixels so that glyph bitmaps land on the pixel grid.
        double lx = std::round(blockX + alignOffset(blockW, line.width, hMode));
        double baseline = std::round(blockY + i * (lineSkip + leadingPx)) + face->ascent();
        for (const auto& g : line.glyphs) {
            const TrueTypeFace::Image* img = face->image(g.index);
            if (!img || !img->slot) continue;
            anySlot = img->slot.get();
            Rectangle where(std::round(lx + g.x) + img->left, std::round(baseline - g.y) - img->top,
                            img->width, img->height);
            addPiece(where, img->slot->pixelRect(), img->slot.get(), false);
        }
        // The underline borrows the slot of the last drawn glyph for the white patch on its page,
        // so nothing is drawn until some glyph has supplied one.
        if (_format.underline && anySlot && line.width > 0) {
            double y = std::round(baseline + face->underlineOffset() - face->underlineThickness() / 2);
            addPiece(Rectangle(lx, y, line.width, face->underlineThickness()), {}, anySlot, true);
        }
    }
}

bool TextField::setProperty(const std::string& name, double value) {
    if (name == "fontSize") {
        setFontSize(value);
        return true;
    }
    return DisplayObject::setProperty(name, value);
}

std::optional<double> TextField::getProperty(const std::string& name) const {
    // This is the requested size, not the smaller one autoScale may have settled on.
    if (name == "fontSize") return _format.size;
    return DisplayObject::getProperty(name);
}

void TextField::render(RenderSupport& support) {
    // A new content scale (the window was resized) needs sharper or smaller glyphs.
    if (!_bitmapFont && !_dirty) {
        auto* root = DisplayRoot::current();
        // The limits must match those in updateTrueType(); otherwise a scale outside them, such as
        // 10 stored as 8, would force a new layout on every frame.
        double wanted = std::clamp(root ? root->contentScaleFactor() : 1.0, 0.25, 8.0);
        if (std::abs(wanted - _renderScale) > 1e-6) _dirty = true;
    }
    update();
    if (_border) {
        QuadVertex edge[4];
        auto line = [&](double x, double y, double w, double h) {
            edge[0] = {x, y, 0, 0, _format.color, 1};
            edge[1] = {x + w, y, 0, 0, _format.color, 1};
            edge[2] = {x, y + h, 0, 0, _format.color, 1};
            edge[3] = {x + w, y + h, 0, 0, _format.color, 1};
            support.addQuad(nullptr, edge);
        };
        // The right and bottom strips start one point inside, so the outline stays within the box.
        // It is drawn before the text, which therefore lies on top.
        line(0, 0, _w, 1);
        line(0, _h - 1, _w, 1);
        line(0, 0, 1, _h);
        line(_w - 1, 0, 1, _h);
    }
    if (_bitmapFont) {
        for (const auto& p : _layout.glyphs) {
            const auto& g = *p.glyph;
            if (!g.texture) continue;
            support.addTexturePart(*g.texture, Rectangle(0, 0, g.width, g.height),
                                   Rectangle(p.x, p.y, g.width * p.scale, g.height * p.scale), _format.color);
        }
        return;
    }
    for (const auto& q : _glyphQuads) {
        const auto& source = q.slot->source();
        // Quads keep their area in page pixels, and texture coordinates are fractions of the page:
        // pixel 64 of a 1024 wide page becomes 0.0625.
        double pw = source->pixelWidth(), ph = source->pixelHeight();
        Rectangle uv =
            q.white ? q.slot->whiteUv()
                    : Rectangle(q.pixels.x / pw, q.pixels.y / ph, q.pixels.width / pw, q.pixels.height / ph);
        const Rectangle& r = q.local;
        const QuadVertex v[4] = {
            {r.x, r.y, uv.x, uv.y, _format.color, 1},
            {r.right(), r.y, uv.right(), uv.y, _format.color, 1},
            {r.x, r.bottom(), uv.x, uv.bottom(), _format.color, 1},
            {r.right(), r.bottom(), uv.right(), uv.bottom(), _format.color, 1},
        };
        support.addQuad(source, v);
    }
}

void TextField::dispose() {
    // The quads go first, because they point at slots reached through the face released next.
    _glyphQuads.clear();
    _face.reset();
    DisplayObject::dispose();
}

}  // namespace rt
