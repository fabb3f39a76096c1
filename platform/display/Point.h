#pragma once
// A point in some display object's coordinate space.
#include <cmath>

namespace rt {

struct Point {
    double x = 0;
    double y = 0;

    Point() = default;
    Point(double px, double py) : x(px), y(py) {}

    double length() const { return std::hypot(x, y); }
    static double distance(const Point& a, const Point& b) { return std::hypot(a.x - b.x, a.y - b.y); }
    bool operator==(const Point&) const = default;
};

}  // namespace rt
