#pragma once

#include "host/window/Letterbox.h"

#include <optional>

// A window's size in the points that its events use, the renderer's output size in pixels (larger on a
// high-density display), and the stage's letterbox in those pixels.
struct WindowGeometry {
    // Points.
    int windowWidth = 0;
    int windowHeight = 0;
    // Pixels.
    int outputWidth = 0;
    int outputHeight = 0;
    Letterbox letterbox;

    static WindowGeometry of(int windowWidth, int windowHeight, int outputWidth, int outputHeight,
                             double stageWidth, double stageHeight);

    // Output pixels per window point along x.
    double outputScale() const { return windowWidth > 0 ? double(outputWidth) / windowWidth : 1; }

    // A window point (points) in stage pixels, outside the stage's area on a bar; empty when the window
    // has no area.
    std::optional<Point> stagePointAt(double windowX, double windowY) const;
};
