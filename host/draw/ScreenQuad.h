#pragma once

#include "runtime/geom/Matrix.h"
#include "runtime/geom/Rectangle.h"

#include <SDL.h>

#include <cmath>

// A box of an object's local coordinates placed on the screen as SDL_RenderCopyExF takes it: an upright
// rectangle, turned about a centre, flipped where the transform mirrors. A transform that shears cannot
// be shown this way and is drawn without its shear.
struct ScreenQuad {
    // The rectangle before turning, screen pixels.
    SDL_FRect rect{};
    // Degrees, clockwise about `center`.
    double angle = 0;
    // The turning point relative to the rectangle's top-left corner, screen pixels.
    SDL_FPoint center{};
    SDL_RendererFlip flip = SDL_FLIP_NONE;
    // On-screen pixels per local pixel along the box's two sides.
    double scaleX = 0;
    double scaleY = 0;

    // Places `box` (local pixels) through `toScreen` (local to screen pixels).
    static ScreenQuad place(const Matrix& toScreen, const Rectangle& box);

    // The size of the rectangle in whole pixels, as art is rasterised for it.
    int pixelWidth() const { return static_cast<int>(std::lround(rect.w)); }
    int pixelHeight() const { return static_cast<int>(std::lround(rect.h)); }
    // On-screen pixels per local pixel, both sides together: what a text's size is multiplied by.
    double scale() const { return std::sqrt(scaleX * scaleY); }
};
