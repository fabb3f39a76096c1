#pragma once
// Draws the stand-in profile pictures: a coloured disc with a light head-and-shoulders figure, the
// disc's colour taken from a name so that each player keeps one colour. Drawn a row at a time, so
// that a large picture never needs all its pixels at once.
#include <cstdint>
#include <string_view>

namespace hcserver {

class AvatarPainter {
public:
    struct Colour {
        std::uint8_t r, g, b;
    };

    // Row y (0 at the top) of a width x height picture as RGBA pixels into row (width * 4 bytes),
    // transparent outside the disc.
    static void paintRow(int width, int height, int y, Colour disc, Colour figure, std::uint8_t* row);
    // A saturated colour picked from the name.
    static Colour colourFor(std::string_view name);
};

}  // namespace hcserver
