#pragma once

#include "host/WindowGeometry.h"

#include <SDL.h>

#include <optional>

class Runtime;

// Turns mouse button presses and fingers touching down into presses on the stage.
class Input {
  public:
    explicit Input(Runtime& runtime) : runtime_(runtime) {}

    // Queues a press at the stage point under a press event; true when the event was a press on the
    // stage area (a press on a bar is dropped).
    bool handle(const SDL_Event& event, const WindowGeometry& geometry);

    // The stage point (stage pixels) that a press event falls on; empty for other events, presses on a
    // bar, and the mouse presses SDL makes up from touches (the touch itself counts).
    static std::optional<Point> pressPoint(const SDL_Event& event, const WindowGeometry& geometry);

  private:
    Runtime& runtime_;
};
