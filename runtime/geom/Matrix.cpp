#include "runtime/geom/Matrix.h"

#include <algorithm>
#include <cmath>
#include <numbers>

Matrix Matrix::compose(double x, double y, double rotationDegrees, double scaleX, double scaleY) {
    // Most objects never turn; skipping the trigonometry keeps hit tests cheap.
    if (rotationDegrees == 0) return {scaleX, 0, 0, scaleY, x, y};
    double cosine, sine;
    if (std::fmod(rotationDegrees, 90.0) == 0) {
        // Quarter turns are exact: cos(pi / 2) in doubles is 6e-17, enough to make boxes that only touch hit.
        static constexpr double cosines[] = {1, 0, -1, 0};
        static constexpr double sines[] = {0, 1, 0, -1};
        const int quarter = (static_cast<int>(std::fmod(rotationDegrees / 90.0, 4.0)) + 4) % 4;
        cosine = cosines[quarter];
        sine = sines[quarter];
    } else {
        const double radians = rotationDegrees * std::numbers::pi / 180.0;
        cosine = std::cos(radians);
        sine = std::sin(radians);
    }
    return {cosine * scaleX, sine * scaleX, -sine * scaleY, cosine * scaleY, x, y};
}

Rectangle Matrix::transformRect(const Rectangle& r) const {
    if (b == 0 && c == 0) {
        // Unturned, as nearly every box in a hit test is: two corners give the box.
        const double x1 = a * r.x + tx, x2 = a * r.right() + tx;
        const double y1 = d * r.y + ty, y2 = d * r.bottom() + ty;
        return {std::min(x1, x2), std::min(y1, y2), std::abs(x2 - x1), std::abs(y2 - y1)};
    }
    const Point corners[4] = {transformPoint({r.x, r.y}), transformPoint({r.right(), r.y}),
                              transformPoint({r.x, r.bottom()}), transformPoint({r.right(), r.bottom()})};
    double left = corners[0].x, right = corners[0].x, top = corners[0].y, bottom = corners[0].y;
    for (const Point& p : corners) {
        left = std::min(left, p.x);
        right = std::max(right, p.x);
        top = std::min(top, p.y);
        bottom = std::max(bottom, p.y);
    }
    return {left, top, right - left, bottom - top};
}

Matrix Matrix::inverted() const {
    const double determinant = a * d - b * c;
    if (determinant == 0) return {};
    return {d / determinant,
            -b / determinant,
            -c / determinant,
            a / determinant,
            (c * ty - d * tx) / determinant,
            (b * tx - a * ty) / determinant};
}
