/*
 * Decodes UTF-8, loads a bitmap font from its XML description and texture, and places text as
 * glyphs inside a box. fromXml() divides the measures it reads by the texture's scale, so layouts
 * work in scaled units throughout. layout() decodes the text once and, when shrinking is allowed,
 * calls layoutAt() at smaller sizes until its fits flag comes back true or size 1 is reached.
 * Placements point at glyphs stored in the font, so a layout must not outlive the font it came
 * from.
 */
#include "display/BitmapFont.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cmath>

namespace rt {

std::vector<std::uint32_t> decodeUtf8(std::string_view text) {
    std::vector<std::uint32_t> out;
    out.reserve(text.size());
    size_t i = 0, n = text.size();
    while (i < n) {
        auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            out.push_back(c);
            ++i;
            continue;
        }
        // Counts the continuation bytes to come. It stays 0 for a stray continuation byte or an
        // invalid lead byte, which is rejected below.
        size_t extra = 0;
        std::uint32_t cp = 0;
        if ((c & 0xE0) == 0xC0) {
            extra = 1;
            cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2;
            cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3;
            cp = c & 0x07;
        }
        // The last continuation byte has to lie inside the text, so a sequence cut off at the end
        // is rejected without reading past it.
        bool ok = extra > 0 && i + extra < n;
        for (size_t k = 1; ok && k <= extra; ++k) {
            auto cc = static_cast<unsigned char>(text[i + k]);
            ok = (cc & 0xC0) == 0x80;
            // Each continuation byte adds six bits: C3 A9 starts as 0x03 and becomes (0x03 << 6) |
            // 0x29 = 0xE9.
            cp = (cp << 6) | (cc & 0x3F);
        }
        if (!ok) {
            // A bad sequence costs one replacement character and one byte, so decoding resumes at
            // the very next byte and a valid character there is not lost.
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += extra + 1;
    }
    return out;
}

std::shared_ptr<BitmapFont> BitmapFont::fromXml(std::shared_ptr<Texture> texture, std::string_view xml,
                                                std::string* error) {
    auto fail = [&](const std::string& why) -> std::shared_ptr<BitmapFont> {
        if (error) *error = why;
        return nullptr;
    };
    if (!texture) return fail("no font texture");
    pugi::xml_document doc;
    auto parsed = doc.load_buffer(xml.data(), xml.size());
    if (!parsed) return fail(std::string("malformed font document: ") + parsed.description());
    auto root = doc.child("font");
    if (!root) return fail("not a bitmap font document");
    auto pages = root.child("pages");
    if (std::distance(pages.children("page").begin(), pages.children("page").end()) > 1) {
        return fail("bitmap fonts with several pages are not supported");
    }
    // A glyph 20 pixels wide on a texture of scale 2 is stored as 10.
    double s = texture->scale();
    auto font = std::make_shared<BitmapFont>();
    font->_texture = texture;
    font->_name = root.child("info").attribute("face").as_string();
    font->_size = std::abs(root.child("info").attribute("size").as_double()) / s;
    font->_lineHeight = root.child("common").attribute("lineHeight").as_double() / s;
    font->_baseline = root.child("common").attribute("base").as_double() / s;
    for (auto ch : root.child("chars").children("char")) {
        Glyph g;
        g.id = ch.attribute("id").as_uint();
        g.xOffset = ch.attribute("xoffset").as_double() / s;
        g.yOffset = ch.attribute("yoffset").as_double() / s;
        g.xAdvance = ch.attribute("xadvance").as_double() / s;
        g.width = ch.attribute("width").as_double() / s;
        g.height = ch.attribute("height").as_double() / s;
        // A glyph without area, as a space often is, gets no texture but keeps its advance.
        if (g.width > 0 && g.height > 0) {
            Rectangle region(ch.attribute("x").as_double() / s, ch.attribute("y").as_double() / s, g.width,
                             g.height);
            g.texture = Texture::fromTexture(texture, region);
        }
        font->_glyphs[g.id] = std::move(g);
    }
    for (auto k : root.child("kernings").children("kerning")) {
        font->_kernings[{k.attribute("first").as_uint(), k.attribute("second").as_uint()}] =
            k.attribute("amount").as_double() / s;
    }
    // A size or line height that is not a positive finite number ("inf", "nan") counts as absent.
    auto usable = [](double v) { return std::isfinite(v) && v > 0; };
    // The order matters: the size borrows a usable line height first, then the line height borrows
    // the size, which is sound by then. With both absent they become 1, which keeps size / _size
    // in layoutAt() from dividing by zero.
    if (!usable(font->_size)) font->_size = usable(font->_lineHeight) ? font->_lineHeight : 1;
    if (!usable(font->_lineHeight)) font->_lineHeight = font->_size;
    return font;
}

const BitmapFont::Glyph* BitmapFont::glyph(std::uint32_t id) const {
    auto it = _glyphs.find(id);
    return it == _glyphs.end() ? nullptr : &it->second;
}

double BitmapFont::kerning(std::uint32_t first, std::uint32_t second) const {
    auto it = _kernings.find({first, second});
    return it == _kernings.end() ? 0 : it->second;
}

// Breaks the text in one pass with positions relative to each line, then aligns the finished lines
// in the box. fits turns false when an unwrapped line is too wide, a word has to be broken or the
// text is too tall; a layout is returned even so.
BitmapFont::Layout BitmapFont::layoutAt(const std::vector<std::uint32_t>& codes, double width, double height,
                                        double size, HAlign hAlign, VAlign vAlign, bool wrap, double leading,
                                        bool& fits) const {
    double scale = size / _size;
    double lineStep = _lineHeight * scale + leading;
    struct Line {
        std::vector<Placement> glyphs;
        double width = 0;
    };
    std::vector<Line> lines(1);
    fits = true;
    double x = 0;
    std::uint32_t prev = 0;
    int lastSpace = -1;  // index in the current line's glyphs after which a break may go
    double widthAtSpace = 0;
    for (std::uint32_t code : codes) {
        if (code == '\n') {
            lines.emplace_back();
            x = 0;
            prev = 0;
            lastSpace = -1;
            continue;
        }
        const Glyph* g = glyph(code);
        // A character the font lacks is drawn as '?', or left out when that is missing too.
        if (!g) g = glyph('?');
        if (!g) continue;
        x += kerning(prev, code) * scale;
        Line& line = lines.back();
        double right = x + std::max(g->xAdvance, g->xOffset + g->width) * scale;
        // The small tolerance absorbs rounding. A line's first glyph is placed however wide it is,
        // since a new line would give it no more room, and a space may overhang because trailing
        // spaces are dropped later.
        if (right > width + 1e-6 && !line.glyphs.empty() && code != ' ') {
            if (!wrap) {
                fits = false;
            } else if (lastSpace >= 0) {
                // Move the word after the last space to a new line.
                auto first = static_cast<size_t>(lastSpace) + 1;
                // If the word starts at 30 and x is 50, its glyphs move left by 30 and x becomes
                // 20. With nothing after the space the shift is x itself, so the new character
                // starts at 0.
                double shift = first < line.glyphs.size() ? line.glyphs[first].x : x;
                Line next;
                for (size_t k = first; k < line.glyphs.size(); ++k) {
                    Placement moved = line.glyphs[k];
                    moved.x -= shift;
                    next.glyphs.push_back(moved);
                    next.width =
                        std::max(next.width, moved.x + (moved.glyph->xOffset + moved.glyph->width) * scale);
                }
                // lastSpace is the index of the space itself, so this drops the space with the
                // word. Line must be finished before the push below, which can move the vector's
                // storage and leave the reference dangling.
                line.glyphs.resize(static_cast<size_t>(lastSpace));
                line.width = widthAtSpace;
                x -= shift;
                lines.push_back(std::move(next));
                lastSpace = -1;
            } else {
                fits = false;  // a word longer than the box: break inside it
                lines.emplace_back();
                x = 0;
            }
        }
        // Fetched again because a break above may have added a line.
        Line& cur = lines.back();
        if (code == ' ') {
            lastSpace = static_cast<int>(cur.glyphs.size());
            // The width before the space, which the line returns to if the break falls here.
            widthAtSpace = cur.width;
        }
        Placement p;
        p.glyph = g;
        p.x = x;
        p.scale = scale;
        cur.glyphs.push_back(p);
        if (code != ' ') cur.width = std::max(cur.width, x + (g->xOffset + g->width) * scale);
        x += g->xAdvance * scale;
        prev = code;
    }
    // Trailing spaces take no room.
    for (auto& line : lines) {
        while (!line.glyphs.empty() && line.glyphs.back().glyph->id == ' ') line.glyphs.pop_back();
    }
    // Leading counts only between lines: three lines with a step of 12 and a leading of 2 are 3 *
    // 12 - 2 = 34 high.
    double textHeight = lines.size() * lineStep - leading;
    if (textHeight > height + 1e-6) fits = false;
    double top = vAlign == VAlign::Top      ? 0
                 : vAlign == VAlign::Center ? (height - textHeight) / 2
                                            : height - textHeight;
    Layout out;
    out.scale = scale;
    bool any = false;
    for (size_t i = 0; i < lines.size(); ++i) {
        const Line& line = lines[i];
        double left = hAlign == HAlign::Left     ? 0
                      : hAlign == HAlign::Center ? (width - line.width) / 2
                                                 : width - line.width;
        double lineTop = top + i * lineStep;
        for (const auto& g : line.glyphs) {
            Placement p = g;
            p.x = left + g.x + g.glyph->xOffset * scale;
            p.y = lineTop + g.glyph->yOffset * scale;
            out.glyphs.push_back(p);
        }
        Rectangle lr(left, lineTop, line.width, _lineHeight * scale);
        // An empty line keeps its height in the layout but does not widen the text bounds.
        if (line.glyphs.empty()) continue;
        out.textBounds = any ? out.textBounds.unionWith(lr) : lr;
        any = true;
    }
    // Text without visible glyphs still gets a position: an empty rectangle where the alignment
    // would put it, at x 100 for centred text in a box 200 wide.
    if (!any)
        out.textBounds = Rectangle(hAlign == HAlign::Left     ? 0
                                   : hAlign == HAlign::Center ? width / 2
                                                              : width,
                                   top, 0, 0);
    return out;
}

BitmapFont::Layout BitmapFont::layout(std::string_view text, double width, double height, double size,
                                      HAlign hAlign, VAlign vAlign, bool autoScale, bool wrap,
                                      double leading) const {
    if (!(size > 0) || !std::isfinite(size)) size = _size;
    auto codes = decodeUtf8(text);
    bool fits = true;
    Layout result = layoutAt(codes, width, height, size, hAlign, vAlign, wrap, leading, fits);
    // Without autoScale a layout that overflows is returned as it is.
    if (!autoScale || fits) return result;
    // Shrinking tries size - 1, size - 2, ... down to 1 and keeps the first that fits. Past the
    // sizes a screen ever asks for, the remaining steps are bisected instead, so that a huge size
    // (a font document's or a caller's) costs a few dozen layouts rather than one per point.
    const double start = size;
    auto sizeAt = [start](double steps) { return std::max(1.0, start - steps); };
    constexpr double kLinearSteps = 64;
    double steps = 0;
    while (!fits && sizeAt(steps) > 1 && steps < kLinearSteps) {
        ++steps;
        result = layoutAt(codes, width, height, sizeAt(steps), hAlign, vAlign, wrap, leading, fits);
    }
    if (fits || sizeAt(steps) <= 1) return result;
    // tooBig is a step count known not to fit; last is one that fits, or the last resort. From
    // size 1000 they start at 64 and 999, so the first mid is 531, which tries size 469.
    double tooBig = steps, last = std::ceil(start - 1);  // the layout at sizeAt(last) (1) is the last resort
    while (last - tooBig > 1) {
        double mid = std::floor(tooBig + (last - tooBig) / 2);
        // For huge sizes a double cannot hold every whole number, so mid may round onto an end;
        // without this the loop might not finish.
        if (mid <= tooBig || mid >= last) break;
        bool midFits = true;
        layoutAt(codes, width, height, sizeAt(mid), hAlign, vAlign, wrap, leading, midFits);
        (midFits ? last : tooBig) = mid;
    }
    return layoutAt(codes, width, height, sizeAt(last), hAlign, vAlign, wrap, leading, fits);
}

// Disposes the very texture handed to fromXml(), so other holders of it are affected too.
void BitmapFont::dispose() {
    if (_texture) _texture->dispose();
}

}  // namespace rt
