#pragma once

#include "runtime/events/Event.h"

// A press on the screen; it bubbles from the pressed object up to the stage.
class MouseEvent : public Event {
  public:
    static inline const std::string MOUSE_DOWN = "mouseDown";

    MouseEvent(std::string type, double stageX, double stageY)
        : Event(std::move(type), true, false), stageX(stageX), stageY(stageY) {}

    // Where the press fell, in stage pixels.
    double stageX;
    double stageY;
    // Where the press fell in the coordinates of the object pressed (the target), in pixels.
    double localX = 0;
    double localY = 0;
};
