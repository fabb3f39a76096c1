#pragma once
// A 2D affine transform: x' = a*x + c*y + tx, y' = b*x + d*y + ty.
#include "display/Point.h"
#include "display/Rectangle.h"

namespace rt {

struct Matrix {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static Matrix identity() { return {}; }
    static Matrix translation(double x, double y) { return {1, 0, 0, 1, x, y}; }
    static Matrix scaling(double sx, double sy) { return {sx, 0, 0, sy, 0, 0}; }
    static Matrix rotationOf(double radians);

    // The transform that applies this one first and then next.
    Matrix then(const Matrix& next) const;
    Matrix inverted() const;
    Point transform(const Point& p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Point transform(double x, double y) const { return transform(Point{x, y}); }
    // The axis-aligned bounds of a transformed rectangle.
    Rectangle transformBounds(const Rectangle& r) const;
    bool operator==(const Matrix&) const = default;
};

}  // namespace rt
