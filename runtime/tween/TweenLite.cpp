/*
 * Forwards both static tween calls unchanged to the tween engine that the current runtime owns.
 */
#include "runtime/tween/TweenLite.h"

#include "runtime/Runtime.h"

void TweenLite::to(DisplayObject* target, double seconds, const TweenVars& vars) {
    Runtime::current().tweens().start(target, seconds, vars);
}

void TweenLite::killTweensOf(const DisplayObject* target) {
    Runtime::current().tweens().killTweensOf(target);
}
