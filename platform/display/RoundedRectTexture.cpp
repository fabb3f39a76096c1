/*
 * Draws a rounded rectangle pixel by pixel into an RGBA buffer and makes a texture of it. Each
 * pixel's signed distance to the outline decides both its edge coverage and its mix of fill and
 * border colour.
 */
#include "display/RoundedRectTexture.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace rt {
namespace {
// Signed distance from a point to a rounded rectangle centred at the origin (negative inside).
double roundedDistance(double px, double py, double halfW, double halfH, double r) {
    double qx = std::abs(px) - (halfW - r), qy = std::abs(py) - (halfH - r);
    double outside = std::hypot(std::max(qx, 0.0), std::max(qy, 0.0));
    return outside + std::min(std::max(qx, qy), 0.0) - r;
}
}  // namespace

std::shared_ptr<Texture> RoundedRectTexture::create(double width, double height, double radius,
                                                    std::uint32_t color, double alpha, double scale,
                                                    double borderWidth, std::uint32_t borderColor) {
    if (scale <= 0) scale = 1;
    // At least one pixel each way, even for a zero or negative size.
    int pw = std::max(1, static_cast<int>(std::lround(width * scale)));
    int ph = std::max(1, static_cast<int>(std::lround(height * scale)));
    // A radius beyond half the shorter side is cut to that half, which gives a pill or a circle.
    double r = std::clamp(radius * scale, 0.0, std::min(pw, ph) / 2.0);
    double border = std::max(0.0, borderWidth * scale);
    alpha = std::clamp(alpha, 0.0, 1.0);
    std::vector<std::uint8_t> px(static_cast<size_t>(pw) * ph * 4);
    auto channel = [](std::uint32_t c, int shift) { return static_cast<double>((c >> shift) & 0xFF); };
    for (int y = 0; y < ph; ++y) {
        for (int x = 0; x < pw; ++x) {
            // Measured at the pixel's centre, hence the 0.5.
            double d = roundedDistance(x + 0.5 - pw / 2.0, y + 0.5 - ph / 2.0, pw / 2.0, ph / 2.0, r);
            // The edge fades over one pixel: d = 0 gives 0.5, and d = -0.5 or less gives 1.
            double coverage = std::clamp(0.5 - d, 0.0, 1.0);
            // Inside the border band the border colour shows, blended across its inner edge.
            double inner = border > 0 ? std::clamp(0.5 - (d + border), 0.0, 1.0) : 1.0;
            size_t i = (static_cast<size_t>(y) * pw + x) * 4;
            for (int k = 0; k < 3; ++k) {
                int shift = 16 - 8 * k;
                // The border lies inside the outline. With a border of 2 pixels, d = -1 gives
                // inner 0 (border colour) and d = -3 gives 1 (fill).
                double v = channel(color, shift) * inner + channel(borderColor, shift) * (1 - inner);
                px[i + k] = static_cast<std::uint8_t>(std::lround(v));
            }
            px[i + 3] = static_cast<std::uint8_t>(std::lround(coverage * alpha * 255));
        }
    }
    return Texture::fromRgba(pw, ph, px, scale);
}

}  // namespace rt
