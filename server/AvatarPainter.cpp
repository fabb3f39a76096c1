/*
 * Computes a fallback avatar from geometry alone, with no image data. colourFor hashes a name into
 * a disc colour, and paintRow samples each pixel against the disc and the figure. Rows do not
 * depend on each other, so they can be painted in any order.
 */
#include "server/AvatarPainter.h"

#include <algorithm>
#include <cmath>

namespace hcserver {

namespace {

// Whether a point (in units of the picture's shorter side, centre at 0,0) lies on the figure.
bool onFigure(double x, double y) {
    // The head is a circle and the shoulders an ellipse centred at y 0.42, whose top lies at 0.16.
    // It reaches past the disc's edge at 0.5, where paintRow cuts it off.
    const double headR = 0.18;
    const double headY = -0.10;
    if (x * x + (y - headY) * (y - headY) <= headR * headR) return true;
    const double sx = x / 0.34, sy = (y - 0.42) / 0.26;
    return sx * sx + sy * sy <= 1.0;
}

}  // namespace

AvatarPainter::Colour AvatarPainter::colourFor(std::string_view name) {
    std::uint32_t h = 2166136261u;  // FNV-1a
    // The cast keeps bytes above 127 from being sign-extended where char is signed, which would
    // change the colour.
    for (char c : name) h = (h ^ static_cast<std::uint8_t>(c)) * 16777619u;
    // Six sectors of 60 degrees. A hash remainder of 90 gives hue 1.5 and x 0.5, so sector 1
    // yields red 0.5 and green 1, and the channels become 135, 210, 60.
    const double hue = (h % 360) / 60.0;
    const double x = 1.0 - std::fabs(std::fmod(hue, 2.0) - 1.0);
    double r = 0, g = 0, b = 0;
    switch (static_cast<int>(hue)) {
        case 0:
            r = 1, g = x;
            break;
        case 1:
            r = x, g = 1;
            break;
        case 2:
            g = 1, b = x;
            break;
        case 3:
            g = x, b = 1;
            break;
        case 4:
            r = x, b = 1;
            break;
        default:
            r = 1, b = x;
            break;
    }
    auto channel = [](double v) { return static_cast<std::uint8_t>(60 + v * 150); };
    return {channel(r), channel(g), channel(b)};
}

void AvatarPainter::paintRow(int width, int height, int y, Colour disc, Colour figure, std::uint8_t* row) {
    // The shorter side sets the scale: in a 200 x 100 picture the disc is 100 wide, with 50
    // transparent columns on either side.
    const double side = std::min(width, height);
    const double cx = width / 2.0, cy = height / 2.0;
    constexpr int kSamples = 2;  // 2 x 2 samples a pixel smooth the edges
    for (int x = 0; x < width; ++x) {
        std::uint8_t* p = row + static_cast<size_t>(x) * 4;
        int inDisc = 0, inFigure = 0;
        for (int sy = 0; sy < kSamples; ++sy) {
            for (int sx = 0; sx < kSamples; ++sx) {
                const double u = (x + (sx + 0.5) / kSamples - cx) / side;
                const double v = (y + (sy + 0.5) / kSamples - cy) / side;
                if (u * u + v * v > 0.25) continue;
                ++inDisc;
                if (onFigure(u, v)) ++inFigure;
            }
        }
        if (inDisc == 0) {
            p[0] = p[1] = p[2] = p[3] = 0;
            continue;
        }
        // The share is taken of the samples inside the disc, so a rim pixel keeps its full colour
        // and only alpha fades: 1 of 4 samples gives 63, 2 give 127.
        const double f = static_cast<double>(inFigure) / inDisc;
        auto mix = [f](std::uint8_t a, std::uint8_t b) {
            return static_cast<std::uint8_t>(std::lround(a * (1.0 - f) + b * f));
        };
        p[0] = mix(disc.r, figure.r);
        p[1] = mix(disc.g, figure.g);
        p[2] = mix(disc.b, figure.b);
        p[3] = static_cast<std::uint8_t>(255 * inDisc / (kSamples * kSamples));
    }
}

}  // namespace hcserver
