/*
 * Takes the screen's factors from Constants once, in current(), and applies them to record fields.
 * The vector overloads read entries through at() and pass them to the scalar methods. An object
 * has no setters, so a later change in Constants needs a new current().
 */
#include "utils/LayoutScale.h"

#include <algorithm>
#include <cmath>

#include "app/Constants.h"

namespace {

bool usable(double factor) {
    return std::isfinite(factor) && factor > 0;
}

double ratio(double screen, double design) {
    return design != 0 ? screen / design : 1.0;
}

}  // namespace

LayoutScale::LayoutScale(double widthRatio, double heightRatio, double xScale, double yScale,
                         double contentScaleFactor)
    : _widthRatio(widthRatio),
      _heightRatio(heightRatio),
      _xScale(xScale),
      _yScale(yScale),
      _contentScaleFactor(contentScaleFactor) {}

// With a 480 x 800 design, a 960 x 1280 screen and no scale set, the ratios are 2 and 1.6, xScale
// is 2, yScale 1.6, and the content factor max(0.5, 0.625) = 0.625.
LayoutScale LayoutScale::current() {
    double widthRatio = ratio(Constants::screenWidth, Constants::TARGET_WIDTH);
    double heightRatio = ratio(Constants::screenHeight, Constants::TARGET_HEIGHT);
    double xScale =
        std::isfinite(Constants::X_SCALE) ? Constants::X_SCALE : std::max(widthRatio, heightRatio);
    double yScale =
        std::isfinite(Constants::Y_SCALE) ? Constants::Y_SCALE : std::min(widthRatio, heightRatio);
    double content = Constants::contentScaleFactor;
    // Must be positive as well as finite, because byContentScale and xOnPicture divide by it.
    if (!usable(content)) {
        // Both sides are needed: ratio() turns a zero side into 1, which could otherwise win the
        // max.
        bool screenKnown = Constants::screenWidth > 0 && Constants::screenHeight > 0;
        content = screenKnown ? std::max(ratio(Constants::TARGET_WIDTH, Constants::screenWidth),
                                         ratio(Constants::TARGET_HEIGHT, Constants::screenHeight))
                              : 1.0;
    }
    return LayoutScale(widthRatio, heightRatio, xScale, yScale, content);
}

double LayoutScale::at(const std::vector<double>& field, size_t index) {
    return index < field.size() ? field[index] : 0.0;
}

rt::Point LayoutScale::place(const std::vector<double>& xy) const {
    return place(at(xy, 0), at(xy, 1));
}

// On that 960 x 1280 screen a design x of 100 lands at 160, since 1 / 0.625 is below the width
// ratio 2.
rt::Point LayoutScale::placeOnPicture(const std::vector<double>& xy) const {
    return {xOnPicture(at(xy, 0)), y(at(xy, 1))};
}

rt::Point LayoutScale::placeYOnly(const std::vector<double>& xy) const {
    return {0.0, y(at(xy, 1))};
}

rt::Point LayoutScale::placeByAxisScale(const std::vector<double>& xy) const {
    return placeByAxisScale(at(xy, 0), at(xy, 1));
}

// Reads entries 2 and 3, so a field holding only [x, y] gives a size of 0 x 0.
rt::Point LayoutScale::size(const std::vector<double>& xywh) const {
    return {x(at(xywh, 2)), y(at(xywh, 3))};
}

rt::Point LayoutScale::sizeByContentScale(const std::vector<double>& xywh) const {
    return {byContentScale(at(xywh, 2)), byContentScale(at(xywh, 3))};
}
