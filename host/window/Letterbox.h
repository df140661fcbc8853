#pragma once

#include "runtime/geom/Point.h"

#include <optional>

// Where the stage sits in a window: scaled to fit whole, kept at its aspect ratio and centred, with
// bars on the two sides that are left over.
struct Letterbox {
    // Top-left corner of the stage area, window pixels.
    double x = 0;
    double y = 0;
    // Window pixels per stage pixel.
    double scale = 1;
    // Size of the stage area, window pixels.
    double width = 0;
    double height = 0;

    // The largest stage area that fits a window of that size (pixels); a window of no area gets none.
    static Letterbox fit(double windowWidth, double windowHeight, double stageWidth, double stageHeight);

    // A window point (pixels) in stage pixels, outside the stage's 0 to width and height where it falls
    // on a bar; empty when the window has no stage area.
    std::optional<Point> toStage(Point windowPoint) const;
    // A stage point in window pixels.
    Point toWindow(Point stagePoint) const { return {x + stagePoint.x * scale, y + stagePoint.y * scale}; }
};
