#pragma once
// A bitmap font from a BMFont XML document ("font" with info face/size, common lineHeight/base, one
// page, chars/char id x y width height xoffset yoffset xadvance, optional kernings) over the texture of
// its page (a stand-alone texture or an atlas region). Glyph measures are in the texture's points.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "display/Rectangle.h"
#include "display/TextFormat.h"
#include "display/Texture.h"

namespace rt {

class BitmapFont {
public:
    struct Glyph {
        std::uint32_t id = 0;
        std::shared_ptr<Texture> texture;  // null for glyphs without pixels (a space)
        double xOffset = 0, yOffset = 0, xAdvance = 0;
        double width = 0, height = 0;
    };
    // One glyph placed by layout(), in points of the box.
    struct Placement {
        const Glyph* glyph = nullptr;
        double x = 0, y = 0, scale = 1;
    };
    struct Layout {
        std::vector<Placement> glyphs;
        Rectangle textBounds;
        double scale = 1;
    };

    // Null (with the reason in *error) for a document that is not a one-page BMFont.
    static std::shared_ptr<BitmapFont> fromXml(std::shared_ptr<Texture> texture, std::string_view xml,
                                               std::string* error = nullptr);

    const std::string& name() const { return _name; }
    double size() const { return _size; }
    double lineHeight() const { return _lineHeight; }
    double baseline() const { return _baseline; }
    const std::shared_ptr<Texture>& texture() const { return _texture; }
    const Glyph* glyph(std::uint32_t id) const;
    double kerning(std::uint32_t first, std::uint32_t second) const;
    size_t numGlyphs() const { return _glyphs.size(); }

    // Lays UTF-8 text out in a width x height box at a size (<= 0 or not finite: the font's own).
    // Lines break at "\n" and, when wrap is on, at spaces. autoScale shrinks the size until the text
    // fits the box.
    Layout layout(std::string_view text, double width, double height, double size, HAlign hAlign,
                  VAlign vAlign, bool autoScale = false, bool wrap = true, double leading = 0) const;

    void dispose();

private:
    Layout layoutAt(const std::vector<std::uint32_t>& codes, double width, double height, double size,
                    HAlign hAlign, VAlign vAlign, bool wrap, double leading, bool& fits) const;

    std::string _name;
    double _size = 0;
    double _lineHeight = 0;
    double _baseline = 0;
    std::shared_ptr<Texture> _texture;
    std::map<std::uint32_t, Glyph> _glyphs;
    std::map<std::pair<std::uint32_t, std::uint32_t>, double> _kernings;
};

// The code points of UTF-8 text; malformed bytes become U+FFFD.
std::vector<std::uint32_t> decodeUtf8(std::string_view text);

}  // namespace rt
