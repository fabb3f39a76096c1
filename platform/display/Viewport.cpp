/*
 * Scales a design size by one factor for both axes and centres it.
 */
#include "display/Viewport.h"

#include <algorithm>

namespace rt {

Viewport Viewport::showAll(double designWidth, double designHeight, double screenWidth, double screenHeight) {
    if (designWidth <= 0 || designHeight <= 0) return Viewport(0, 0, screenWidth, screenHeight);
    // A 400x300 design on a 1000x600 screen takes min(2.5, 2) = 2, giving 800x600 at (100, 0).
    double s = std::min(screenWidth / designWidth, screenHeight / designHeight);
    double w = designWidth * s, h = designHeight * s;
    return Viewport((screenWidth - w) / 2, (screenHeight - h) / 2, w, h);
}

}  // namespace rt
