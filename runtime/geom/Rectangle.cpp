/*
 * Unites two rectangles into the smallest box that holds both.
 */
#include "runtime/geom/Rectangle.h"

#include <algorithm>

Rectangle Rectangle::united(const Rectangle& other) const {
    // Skipped only when both sides are non-positive; a 0-by-5 line still counts.
    if (other.width <= 0 && other.height <= 0) return *this;
    if (width <= 0 && height <= 0) return other;
    const double l = std::min(x, other.x);
    const double t = std::min(y, other.y);
    const double r = std::max(right(), other.right());
    const double b = std::max(bottom(), other.bottom());
    return {l, t, r - l, b - t};
}
