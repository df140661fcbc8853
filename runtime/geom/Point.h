#pragma once

// A position in some object's coordinates, in pixels.
struct Point {
    double x = 0;
    double y = 0;
};
