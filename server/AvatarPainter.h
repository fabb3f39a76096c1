#pragma once
// Draws the stand-in profile pictures: a coloured disc with a light head-and-shoulders figure, the
// disc's colour taken from a name so that each player keeps one colour.
#include <cstdint>
#include <string_view>
#include <vector>

namespace hcserver {

class AvatarPainter {
public:
    struct Colour {
        std::uint8_t r, g, b;
    };

    // RGBA pixels, transparent outside the disc.
    static std::vector<std::uint8_t> paint(int width, int height, Colour disc, Colour figure);
    // A saturated colour picked from the name.
    static Colour colourFor(std::string_view name);
};

}  // namespace hcserver
