/*
 * Builds the letterbox in output pixels and turns event points into stage pixels through it.
 */
#include "host/window/WindowGeometry.h"

WindowGeometry WindowGeometry::of(int windowWidth, int windowHeight, int outputWidth, int outputHeight,
                                  double stageWidth, double stageHeight) {
    return {windowWidth, windowHeight, outputWidth, outputHeight,
            Letterbox::fit(outputWidth, outputHeight, stageWidth, stageHeight)};
}

std::optional<Point> WindowGeometry::stagePointAt(double windowX, double windowY) const {
    if (windowWidth <= 0 || windowHeight <= 0) return std::nullopt;
    // Points become pixels first: an 800-point-wide window with 1600 output pixels doubles each x
    // before the letterbox applies.
    const double pixelsPerPointX = double(outputWidth) / windowWidth;
    const double pixelsPerPointY = double(outputHeight) / windowHeight;
    return letterbox.toStage({windowX * pixelsPerPointX, windowY * pixelsPerPointY});
}
