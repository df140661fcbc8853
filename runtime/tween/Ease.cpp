/*
 * Easing curves mapping elapsed fraction t to progress; each returns 0 at t=0 and 1 at t=1.
 */
#include "runtime/tween/Ease.h"

#include <cmath>

namespace {
constexpr double overshoot = 1.70158;
}

double Linear::easeNone(double t) {
    return t;
}

double Back::easeIn(double t) {
    return t * t * ((overshoot + 1) * t - overshoot);
}

double Back::easeOut(double t) {
    t -= 1;
    return t * t * ((overshoot + 1) * t + overshoot) + 1;
}

double Back::easeInOut(double t) {
    constexpr double s = overshoot * 1.525;
    t *= 2;
    if (t < 1) return 0.5 * (t * t * ((s + 1) * t - s));
    t -= 2;
    return 0.5 * (t * t * ((s + 1) * t + s) + 2);
}

double Expo::easeIn(double t) {
    // At t=0, exp2(-10) is about 0.001, not 0, so zero is special-cased.
    return t == 0 ? 0 : std::exp2(10 * (t - 1));
}

double Quad::easeOut(double t) {
    return -t * (t - 2);
}
