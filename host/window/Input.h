#pragma once

#include "host/window/WindowGeometry.h"

#include <SDL.h>

#include <optional>

class Runtime;

// Turns mouse button presses and fingers touching down anywhere in the window into presses on the stage,
// as on a phone whose whole screen is the stage: a press on a bar beside the stage reaches it too, at a
// point outside the stage's area.
class Input {
  public:
    explicit Input(Runtime& runtime) : runtime_(runtime) {}

    // Queues a press at the stage point under a press event; true when the event was a press.
    bool handle(const SDL_Event& event, const WindowGeometry& geometry);

    // The stage point (stage pixels) that a press event falls on; empty for other events, for a window of
    // no area, and for the mouse presses SDL makes up from touches (the touch itself counts).
    static std::optional<Point> pressPoint(const SDL_Event& event, const WindowGeometry& geometry);

  private:
    Runtime& runtime_;
};
