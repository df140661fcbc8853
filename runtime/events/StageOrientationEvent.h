#pragma once

#include "runtime/events/Event.h"

// The stage is about to turn; cancelling it keeps the orientation it has.
class StageOrientationEvent : public Event {
  public:
    static inline const std::string ORIENTATION_CHANGING = "orientationChanging";

    StageOrientationEvent(std::string type, std::string beforeOrientation, std::string afterOrientation)
        : Event(std::move(type), false, true), beforeOrientation(std::move(beforeOrientation)),
          afterOrientation(std::move(afterOrientation)) {}

    std::string beforeOrientation;
    std::string afterOrientation;
};
