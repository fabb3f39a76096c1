/*
 * Computes picture placement as plain arithmetic on doubles. Both window and letterbox scale by
 * the smaller of the width and height ratios, which keeps the aspect, but only letterbox may
 * enlarge. toPicture inverts a letterbox result, so it needs the same picture size.
 */
#include "render/PictureFit.h"

#include <algorithm>
#include <cmath>

namespace rt {

Rectangle PictureFit::window(int pictureWidth, int pictureHeight, const Rectangle& usable) {
    return window(pictureWidth, pictureHeight, usable, Frame{});
}

Rectangle PictureFit::window(int pictureWidth, int pictureHeight, const Rectangle& usable,
                             const Frame& frame) {
    const double w = std::max(1, pictureWidth);
    const double h = std::max(1, pictureHeight);
    const double roomW = usable.width - frame.left - frame.right;
    const double roomH = usable.height - frame.top - frame.bottom;
    // Also catches a frame that uses up the whole area, so the scale below stays positive.
    if (roomW <= 0 || roomH <= 0) return {usable.x, usable.y, w, h};
    // A 1000 x 2000 picture in 1600 x 1000 of room gets 0.5, giving 500 x 1000.
    const double scale = std::min({1.0, roomW / w, roomH / h});
    const double width = std::max(1.0, std::floor(w * scale));
    const double height = std::max(1.0, std::floor(h * scale));
    // The frame stays on the display too: the client area is centred in what is left inside it.
    const double x = usable.x + frame.left + std::floor((roomW - width) / 2);
    const double y = usable.y + frame.top + std::floor((roomH - height) / 2);
    return {x, y, width, height};
}

Rectangle PictureFit::letterbox(int pictureWidth, int pictureHeight, int outputWidth, int outputHeight) {
    if (pictureWidth <= 0 || pictureHeight <= 0 || outputWidth <= 0 || outputHeight <= 0) return {};
    const double scale = std::min(static_cast<double>(outputWidth) / pictureWidth,
                                  static_cast<double>(outputHeight) / pictureHeight);
    const double width = std::max(1.0, std::round(pictureWidth * scale));
    const double height = std::max(1.0, std::round(pictureHeight * scale));
    // With 5 spare pixels, 2 go before the picture and 3 after.
    return {std::floor((outputWidth - width) / 2), std::floor((outputHeight - height) / 2), width, height};
}

Point PictureFit::toPicture(const Rectangle& letterbox, int pictureWidth, int pictureHeight, double x,
                            double y) {
    if (letterbox.isEmpty()) return {x, y};
    // Not clamped: points on the black bars map below zero or past the picture's size.
    return {(x - letterbox.x) * pictureWidth / letterbox.width,
            (y - letterbox.y) * pictureHeight / letterbox.height};
}

}  // namespace rt
