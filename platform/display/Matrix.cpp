/*
 * Composes, inverts and applies 2D affine transforms for the display list. Nothing here throws: a
 * transform that cannot be inverted gives one full of NaN translations instead.
 */
#include "display/Matrix.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace rt {

Matrix Matrix::rotationOf(double radians) {
    double c = std::cos(radians), s = std::sin(radians);
    return {c, s, -s, c, 0, 0};
}

// Order matters: scaling by 2 then moving by 10 takes x = 1 to 12, while the reverse order takes
// it to 22.
Matrix Matrix::then(const Matrix& n) const {
    return {n.a * a + n.c * b, n.b * a + n.d * b,          n.a * c + n.c * d,
            n.b * c + n.d * d, n.a * tx + n.c * ty + n.tx, n.b * tx + n.d * ty + n.ty};
}

Matrix Matrix::inverted() const {
    double det = a * d - b * c;
    if (det == 0 || !std::isfinite(det)) {
        // A collapsed transform has no inverse: map every point nowhere, so nothing inside it is hit.
        double nan = std::numeric_limits<double>::quiet_NaN();
        return {0, 0, 0, 0, nan, nan};
    }
    double ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
}

// Takes the extremes of four transformed corners, because a rotation can turn any corner into the
// leftmost one: a quarter turn of {0, 0, 4, 2} gives {-2, 0, 2, 4}.
Rectangle Matrix::transformBounds(const Rectangle& r) const {
    Point p[4] = {transform(r.x, r.y), transform(r.right(), r.y), transform(r.x, r.bottom()),
                  transform(r.right(), r.bottom())};
    double l = p[0].x, t = p[0].y, rr = p[0].x, bb = p[0].y;
    for (const auto& q : p) {
        l = std::min(l, q.x);
        t = std::min(t, q.y);
        rr = std::max(rr, q.x);
        bb = std::max(bb, q.y);
    }
    return {l, t, rr - l, bb - t};
}

}  // namespace rt
