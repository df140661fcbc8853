/*
 * Turns mouse and finger presses into stage points through the window geometry and queues them on
 * the runtime as presses.
 */
#include "host/window/Input.h"

#include "runtime/Runtime.h"

bool Input::handle(const SDL_Event& event, const WindowGeometry& geometry) {
    const std::optional<Point> point = pressPoint(event, geometry);
    if (!point) return false;
    runtime_.press(point->x, point->y);
    return true;
}

std::optional<Point> Input::pressPoint(const SDL_Event& event, const WindowGeometry& geometry) {
    // Mouse presses that SDL makes up from a touch are skipped, because the finger event already
    // gives that press.
    if (event.type == SDL_MOUSEBUTTONDOWN && event.button.which != SDL_TOUCH_MOUSEID)
        return geometry.stagePointAt(event.button.x, event.button.y);
    if (event.type == SDL_FINGERDOWN) {
        // Finger positions run from 0 to 1 across the window.
        return geometry.stagePointAt(event.tfinger.x * geometry.windowWidth,
                                     event.tfinger.y * geometry.windowHeight);
    }
    return std::nullopt;
}
