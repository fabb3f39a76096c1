#pragma once
// Space between a control's edges and its content, in points.

namespace rt {

struct Padding {
    double top = 0;
    double right = 0;
    double bottom = 0;
    double left = 0;

    Padding() = default;
    Padding(double t, double r, double b, double l) : top(t), right(r), bottom(b), left(l) {}
    static Padding all(double v) { return {v, v, v, v}; }
    // Top and bottom, then left and right.
    static Padding symmetric(double vertical, double horizontal) {
        return {vertical, horizontal, vertical, horizontal};
    }

    double horizontal() const { return left + right; }
    double vertical() const { return top + bottom; }
    bool operator==(const Padding&) const = default;
};

}  // namespace rt
