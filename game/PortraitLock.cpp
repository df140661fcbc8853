/*
 * Cancels every orientation change that would leave the stage rotated left or right.
 */
#include "game/MainTimeline.h"

void MainTimeline::orientationChangeListener(StageOrientationEvent* event) {
    if (event->afterOrientation == "rotatedLeft" || event->afterOrientation == "rotatedRight")
        event->preventDefault();
}
