/*
 * A plain value type for bounds, clips and hit areas. It stores the origin and size and derives
 * the right and bottom edges, so moving x or y moves the whole rectangle.
 */
#pragma once
// An axis-aligned rectangle (x, y of the top-left corner, width, height).
#include <algorithm>

#include "display/Point.h"

namespace rt {

struct Rectangle {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    Rectangle() = default;
    Rectangle(double rx, double ry, double w, double h) : x(rx), y(ry), width(w), height(h) {}

    double left() const { return x; }
    double top() const { return y; }
    double right() const { return x + width; }
    double bottom() const { return y + height; }
    Point center() const { return {x + width / 2, y + height / 2}; }
    bool isEmpty() const { return width <= 0 || height <= 0; }

    // Edges inclusive on the left/top, exclusive on the right/bottom, so neighbours never share a point.
    bool contains(double px, double py) const {
        return px >= x && py >= y && px < x + width && py < y + height;
    }
    bool contains(const Point& p) const { return contains(p.x, p.y); }

    // An empty rectangle is not skipped: joining a default one with {10, 10, 5, 5} gives {0, 0,
    // 15, 15}.
    Rectangle unionWith(const Rectangle& o) const {
        double l = std::min(x, o.x), t = std::min(y, o.y);
        double r = std::max(right(), o.right()), b = std::max(bottom(), o.bottom());
        return {l, t, r - l, b - t};
    }
    // Rectangles that are apart or merely touch give zero size, not a negative one: spans 0..10
    // and 10..20 have l = r = 10.
    Rectangle intersection(const Rectangle& o) const {
        double l = std::max(x, o.x), t = std::max(y, o.y);
        double r = std::min(right(), o.right()), b = std::min(bottom(), o.bottom());
        if (r <= l || b <= t) return {l, t, 0, 0};
        return {l, t, r - l, b - t};
    }
    // Compares the doubles exactly; RenderSupport matches clips this way.
    bool operator==(const Rectangle&) const = default;
};

}  // namespace rt
