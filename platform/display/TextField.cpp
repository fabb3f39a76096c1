#include "display/TextField.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "display/DisplayRoot.h"
#include "display/FontRegistry.h"
#include "display/RenderSupport.h"

namespace rt {
namespace {

// Byte offset of the code point at index count.
size_t byteOffsetOf(const std::string& text, size_t from, int count) {
    size_t i = from;
    while (i < text.size() && count > 0) {
        ++i;
        while (i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) ++i;
        --count;
    }
    return i;
}

int textWidth(TTF_Font* font, const std::string& s) {
    int w = 0, h = 0;
    if (s.empty() || TTF_SizeUTF8(font, s.c_str(), &w, &h) != 0) return 0;
    return w;
}

// Greedy wrapping at spaces; a word longer than the line is cut. *cut tells whether that happened.
std::vector<std::string> wrapLines(TTF_Font* font, const std::string& text, int maxWidth, bool wrap,
                                   bool* cut) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start <= text.size()) {
        size_t nl = text.find('\n', start);
        std::string para = text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
        if (!para.empty() && para.back() == '\r') para.pop_back();
        if (!wrap || maxWidth <= 0) {
            lines.push_back(para);
        } else {
            size_t pos = 0;
            if (para.empty()) lines.emplace_back();
            while (pos < para.size()) {
                int extent = 0, count = 0;
                std::string rest = para.substr(pos);
                TTF_MeasureUTF8(font, rest.c_str(), maxWidth, &extent, &count);
                size_t fitEnd = byteOffsetOf(rest, 0, count);
                if (fitEnd >= rest.size()) {
                    lines.push_back(rest);
                    break;
                }
                size_t space = rest.rfind(' ', fitEnd);
                size_t breakAt = space != std::string::npos && space > 0 ? space : fitEnd;
                if (breakAt == 0) {
                    breakAt = byteOffsetOf(rest, 0, 1);
                }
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

TextField::~TextField() {
    if (_rendered) _rendered->dispose();
}

void TextField::setText(std::string text) {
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
    update();
    return DisplayObject::width();
}
double TextField::height() const {
    update();
    return DisplayObject::height();
}
void TextField::setWidth(double w) {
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
    return FontRegistry::instance().getBitmapFont(_format.font) != nullptr;
}

void TextField::update() const {
    if (!_dirty) return;
    _dirty = false;
    _bitmapFont = FontRegistry::instance().getBitmapFont(_format.font);
    if (_bitmapFont) {
        if (_rendered) _rendered->dispose();
        _rendered.reset();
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
    double boxW = openW ? kUnbounded : std::max(0.0, _w), boxH = openH ? kUnbounded : std::max(0.0, _h);
    HAlign h = openW ? HAlign::Left : _format.hAlign;
    VAlign v = openH ? VAlign::Top : _format.vAlign;
    _layout = font.layout(_text, boxW, boxH, _format.size, h, v, _autoScale && !openW && !openH,
                          _wordWrap && !openW, _format.leading);
    if (growW || growH) {
        applyAutoSize(_layout.textBounds.right(), _layout.textBounds.bottom());
        _layout = font.layout(_text, _w, _h, _format.size, _format.hAlign, _format.vAlign, false,
                              _wordWrap && !growW, _format.leading);
    }
    _textBounds = _layout.textBounds;
}

void TextField::updateTrueType() const {
    if (_rendered) _rendered->dispose();
    _rendered.reset();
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
    fonts.resolveFace(_format.font, _format.bold, &synthetic);
    int style = (synthetic ? TTF_STYLE_BOLD : 0) | (_format.italic ? TTF_STYLE_ITALIC : 0) |
                (_format.underline ? TTF_STYLE_UNDERLINE : 0);

    int px = std::max(1, static_cast<int>(std::lround(_format.size * _renderScale)));
    TTF_Font* font = nullptr;
    std::vector<std::string> lines;
    int lineSkip = 0, blockW = 0, blockH = 0;
    double leadingPx = _format.leading * _renderScale;
    for (int attempt = 0; attempt < 200; ++attempt) {
        font = fonts.openFont(_format.font, px, _format.bold);
        if (!font) break;
        TTF_SetFontStyle(font, style);
        bool cut = false;
        lines = wrapLines(font, _text, static_cast<int>(boxW), wrap, &cut);
        lineSkip = TTF_FontLineSkip(font);
        blockW = 0;
        for (const auto& l : lines) blockW = std::max(blockW, textWidth(font, l));
        blockH = static_cast<int>(std::ceil(lines.size() * (lineSkip + leadingPx) - leadingPx));
        bool fits = !cut && (openH || blockH <= boxH + 0.5) && (openW || blockW <= boxW + 0.5);
        if (!_autoScale || fits || openW || openH || px <= 4) break;
        --px;
    }
    if (_text.empty() || !font) {
        lines.clear();
        blockW = 0;
        blockH = 0;
    }
    applyAutoSize(blockW / _renderScale, blockH / _renderScale);
    boxW = openW && !growW ? blockW : _w * _renderScale;
    boxH = openH && !growH ? blockH : _h * _renderScale;

    int hMode = static_cast<int>(_format.hAlign), vMode = static_cast<int>(_format.vAlign);
    double blockX = alignOffset(boxW, blockW, hMode), blockY = alignOffset(boxH, blockH, vMode);
    _textBounds =
        Rectangle(blockX / _renderScale, blockY / _renderScale, blockW / _renderScale, blockH / _renderScale);
    if (lines.empty() || blockW <= 0 || blockH <= 0) return;

    // Only the part of the text inside the box is kept (text never spills out of its field).
    Rectangle box(0, 0, boxW, boxH);
    Rectangle visible = box.intersection(Rectangle(blockX, blockY, blockW, blockH));
    int surfW = static_cast<int>(std::ceil(visible.width)),
        surfH = static_cast<int>(std::ceil(visible.height));
    if (surfW <= 0 || surfH <= 0) return;
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, surfW, surfH, 32, SDL_PIXELFORMAT_RGBA32);
    if (!target) return;
    SDL_FillRect(target, nullptr,
                 SDL_MapRGBA(target->format, (_format.color >> 16) & 0xFF, (_format.color >> 8) & 0xFF,
                             _format.color & 0xFF, 0));
    SDL_Color color{static_cast<Uint8>((_format.color >> 16) & 0xFF),
                    static_cast<Uint8>((_format.color >> 8) & 0xFF), static_cast<Uint8>(_format.color & 0xFF),
                    255};
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].empty()) continue;
        SDL_Surface* line = TTF_RenderUTF8_Blended(font, lines[i].c_str(), color);
        if (!line) continue;
        SDL_SetSurfaceBlendMode(line, SDL_BLENDMODE_NONE);
        double lx = blockX + alignOffset(blockW, line->w, hMode);
        double ly = blockY + i * (lineSkip + leadingPx);
        SDL_Rect dst{static_cast<int>(std::lround(lx - visible.x)),
                     static_cast<int>(std::lround(ly - visible.y)), line->w, line->h};
        SDL_BlitSurface(line, nullptr, target, &dst);
        SDL_FreeSurface(line);
    }
    _rendered = Texture::adoptSurface(target, _renderScale);
    _renderedRect = Rectangle(visible.x / _renderScale, visible.y / _renderScale, surfW / _renderScale,
                              surfH / _renderScale);
}

bool TextField::setProperty(const std::string& name, double value) {
    if (name == "fontSize") {
        setFontSize(value);
        return true;
    }
    return DisplayObject::setProperty(name, value);
}

std::optional<double> TextField::getProperty(const std::string& name) const {
    if (name == "fontSize") return _format.size;
    return DisplayObject::getProperty(name);
}

void TextField::render(RenderSupport& support) {
    // A new content scale (the window was resized) needs sharper or smaller glyphs.
    if (!_bitmapFont && !_dirty) {
        auto* root = DisplayRoot::current();
        double wanted = std::clamp(root ? root->contentScaleFactor() : 1.0, 0.25, 8.0);
        if (std::abs(wanted - _renderScale) > 1e-6) _dirty = true;
    }
    update();
    static const std::uint32_t white[4] = {0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF};
    static const double opaque[4] = {1, 1, 1, 1};
    if (_border) {
        QuadVertex edge[4];
        auto line = [&](double x, double y, double w, double h) {
            edge[0] = {x, y, 0, 0, _format.color, 1};
            edge[1] = {x + w, y, 0, 0, _format.color, 1};
            edge[2] = {x, y + h, 0, 0, _format.color, 1};
            edge[3] = {x + w, y + h, 0, 0, _format.color, 1};
            support.addQuad(nullptr, edge);
        };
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
    if (_rendered) support.addTexturedQuad(*_rendered, _renderedRect, _rendered->uvRegion(), white, opaque);
}

void TextField::dispose() {
    if (_rendered) _rendered->dispose();
    _rendered.reset();
    DisplayObject::dispose();
}

}  // namespace rt
