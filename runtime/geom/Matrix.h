#pragma once

#include "runtime/geom/Point.h"
#include "runtime/geom/Rectangle.h"

// A 2D affine transform: x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct Matrix {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    // Scale, then rotate (degrees, clockwise on a y-down screen), then translate (pixels).
    static Matrix compose(double x, double y, double rotationDegrees, double scaleX, double scaleY);

    Point transformPoint(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // The axis-aligned box around the four transformed corners.
    Rectangle transformRect(const Rectangle& r) const;
    // This transform applied after `inner`: (this * inner)(p) == this(inner(p)). Inline: every bounds
    // and hit test multiplies its way up the display list.
    Matrix operator*(const Matrix& inner) const {
        return {a * inner.a + c * inner.b,        b * inner.a + d * inner.b,
                a * inner.c + c * inner.d,        b * inner.c + d * inner.d,
                a * inner.tx + c * inner.ty + tx, b * inner.tx + d * inner.ty + ty};
    }
    // Identity when the transform cannot be inverted (a zero scale).
    Matrix inverted() const;
};
