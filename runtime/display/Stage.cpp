/*
 * Changes a stage's orientation at once on request, counting requests, or on a device turn unless
 * a listener cancels it.
 */
#include "runtime/display/Stage.h"

#include "runtime/events/StageOrientationEvent.h"

void Stage::setOrientation(const std::string& orientation) {
    orientation_ = orientation;
    ++orientationRequests_;
}

void Stage::deviceTurned(const std::string& afterOrientation) {
    StageOrientationEvent event(StageOrientationEvent::ORIENTATION_CHANGING, orientation_, afterOrientation);
    if (dispatchEvent(event)) orientation_ = afterOrientation;
}
