#pragma once
// The part of the window (in pixels) that the stage is drawn into.
#include "display/Rectangle.h"

namespace rt {

struct Viewport : Rectangle {
    using Rectangle::Rectangle;
    Viewport() = default;
    explicit Viewport(const Rectangle& r) : Rectangle(r) {}

    // The design size fitted whole into the screen, keeping its aspect and centred ("show all").
    static Viewport showAll(double designWidth, double designHeight, double screenWidth, double screenHeight);
};

}  // namespace rt
