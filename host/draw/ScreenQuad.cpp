#include "host/draw/ScreenQuad.h"

#include <cmath>
#include <numbers>

ScreenQuad ScreenQuad::place(const Matrix& toScreen, const Rectangle& box) {
    // The transform read as a turn of a scale: x' = turn(sx * x, sy * y) + (tx, ty). A mirror shows
    // as a negative sy, which is a vertical flip of the upright rectangle.
    const double sx = std::hypot(toScreen.a, toScreen.b);
    const double determinant = toScreen.a * toScreen.d - toScreen.b * toScreen.c;
    const double sy = sx > 0 ? determinant / sx : 0;
    const double turn = sx > 0 ? std::atan2(toScreen.b, toScreen.a) * 180.0 / std::numbers::pi : 0;

    ScreenQuad quad;
    quad.angle = turn;
    quad.scaleX = sx;
    quad.scaleY = std::abs(sy);
    const double left = toScreen.tx + sx * box.x;
    const double top = sy >= 0 ? toScreen.ty + sy * box.y : toScreen.ty + sy * box.bottom();
    quad.rect = {static_cast<float>(left), static_cast<float>(top), static_cast<float>(sx * box.width),
                 static_cast<float>(std::abs(sy) * box.height)};
    quad.center = {static_cast<float>(toScreen.tx - left), static_cast<float>(toScreen.ty - top)};
    if (sy < 0) quad.flip = SDL_FLIP_VERTICAL;
    return quad;
}
