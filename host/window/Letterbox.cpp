/*
 * Fits the stage into a window at one scale and maps window pixels back to stage pixels.
 */
#include "host/window/Letterbox.h"

#include <algorithm>

Letterbox Letterbox::fit(double windowWidth, double windowHeight, double stageWidth, double stageHeight) {
    if (windowWidth <= 0 || windowHeight <= 0 || stageWidth <= 0 || stageHeight <= 0) return {0, 0, 0, 0, 0};
    // The smaller ratio wins: a 1000 by 500 window with a 400 by 400 stage gives scale 1.25, a 500
    // by 500 area at x 250, y 0.
    const double scale = std::min(windowWidth / stageWidth, windowHeight / stageHeight);
    const double width = stageWidth * scale;
    const double height = stageHeight * scale;
    return {(windowWidth - width) / 2, (windowHeight - height) / 2, scale, width, height};
}

std::optional<Point> Letterbox::toStage(Point windowPoint) const {
    if (scale <= 0) return std::nullopt;
    return Point{(windowPoint.x - x) / scale, (windowPoint.y - y) / scale};
}
