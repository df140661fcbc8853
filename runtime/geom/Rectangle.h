#pragma once

#include "runtime/geom/Point.h"

// An axis-aligned box in pixels; width and height are never negative once normalised.
struct Rectangle {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    double left() const { return x; }
    double top() const { return y; }
    double right() const { return x + width; }
    double bottom() const { return y + height; }
    bool isEmpty() const { return width <= 0 || height <= 0; }
    bool contains(Point p) const { return p.x >= x && p.x < right() && p.y >= y && p.y < bottom(); }

    // Overlap with positive area: boxes that only share an edge do not intersect, nor does an empty box.
    bool intersects(const Rectangle& other) const {
        return !isEmpty() && !other.isEmpty() && x < other.right() && other.x < right() &&
               y < other.bottom() && other.y < bottom();
    }

    // The smallest box holding both; an empty box adds nothing.
    Rectangle united(const Rectangle& other) const;

    bool operator==(const Rectangle&) const = default;
};
