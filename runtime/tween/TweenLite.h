#pragma once

#include "runtime/tween/TweenVars.h"

class DisplayObject;

// The tweening kit's face: tweens run on the engine of the current runtime.
struct TweenLite {
    // Moves the target's given properties to the given values over `seconds` real seconds, stopping
    // its other tweens at once (their onComplete never runs).
    static void to(DisplayObject* target, double seconds, const TweenVars& vars);
    // Stops every tween of the target without completing it.
    static void killTweensOf(const DisplayObject* target);
};
