#pragma once
// How a text field draws its text. Colours are 0xRRGGBB; sizes in points. A face name is looked up in
// the FontRegistry: first among bitmap fonts, then TrueType faces and their aliases, then the fallback.
#include <cstdint>
#include <string>

namespace rt {

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Center, Bottom };
enum class AutoSize { None, Horizontal, Vertical, Both };

struct TextFormat {
    std::string font = "Verdana";
    double size = 12;
    std::uint32_t color = 0x000000;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    HAlign hAlign = HAlign::Center;
    VAlign vAlign = VAlign::Center;
    double leading = 0;  // extra points between lines

    TextFormat() = default;
    TextFormat(std::string f, double s, std::uint32_t c = 0x000000, bool b = false)
        : font(std::move(f)), size(s), color(c), bold(b) {}
    bool operator==(const TextFormat&) const = default;
};

}  // namespace rt
