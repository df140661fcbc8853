/*
 * Fits the stage inside a window at the largest scale that keeps its shape, centred between bars,
 * and maps window points back onto the stage.
 */
#include "host/Letterbox.h"

#include <algorithm>

Letterbox Letterbox::fit(double windowWidth, double windowHeight, double stageWidth, double stageHeight) {
    // A zero letterbox has scale 0, so toStage refuses every point.
    if (windowWidth <= 0 || windowHeight <= 0 || stageWidth <= 0 || stageHeight <= 0) return {0, 0, 0, 0, 0};
    // A 1000 by 1000 window and an 800 by 1200 stage give scale 0.833, an area 667 wide and bars
    // 167 wide at each side.
    const double scale = std::min(windowWidth / stageWidth, windowHeight / stageHeight);
    const double width = stageWidth * scale;
    const double height = stageHeight * scale;
    return {(windowWidth - width) / 2, (windowHeight - height) / 2, scale, width, height};
}

std::optional<Point> Letterbox::toStage(Point windowPoint) const {
    if (scale <= 0) return std::nullopt;
    const double stageX = (windowPoint.x - x) / scale;
    const double stageY = (windowPoint.y - y) / scale;
    // The far edges belong to the bars, as a pixel at x + width lies outside the area.
    if (windowPoint.x < x || windowPoint.x >= x + width || windowPoint.y < y || windowPoint.y >= y + height)
        return std::nullopt;
    return Point{stageX, stageY};
}
