/*
 * Maps SDL display orientations to the stage's orientation names, and passes orientation changes
 * of the window's own display on to the runtime as device turns.
 */
#include "host/window/Orientation.h"

#include "runtime/Runtime.h"
#include "runtime/display/StageOrientation.h"

std::string orientationName(int displayOrientation) {
    switch (displayOrientation) {
    case SDL_ORIENTATION_PORTRAIT:
        return StageOrientation::DEFAULT;
    case SDL_ORIENTATION_PORTRAIT_FLIPPED:
        return StageOrientation::UPSIDE_DOWN;
    case SDL_ORIENTATION_LANDSCAPE:
        return StageOrientation::ROTATED_LEFT;
    case SDL_ORIENTATION_LANDSCAPE_FLIPPED:
        return StageOrientation::ROTATED_RIGHT;
    }
    return StageOrientation::UNKNOWN;
}

namespace {
// A null window or a failed lookup falls back to display 0, so the index returned is never
// negative.
int displayOf(SDL_Window* window) {
    const int index = window ? SDL_GetWindowDisplayIndex(window) : 0;
    return index < 0 ? 0 : index;
}
} // namespace

std::string displayOrientation(SDL_Window* window) {
    return orientationName(SDL_GetDisplayOrientation(displayOf(window)));
}

bool passOnDeviceTurn(const SDL_Event& event, SDL_Window* window, Runtime& runtime) {
    if (event.type != SDL_DISPLAYEVENT || event.display.event != SDL_DISPLAYEVENT_ORIENTATION) return false;
    // A turn of another display is ignored and returns false, since it does not move this window.
    if (static_cast<int>(event.display.display) != displayOf(window)) return false;
    runtime.turnDevice(orientationName(event.display.data1));
    return true;
}
