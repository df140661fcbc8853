/*
 * Advances game time by each host step, counting a negative or overlong step as one frame.
 */
#include "runtime/FrameClock.h"

double FrameClock::tick(double hostSeconds) {
    if (suspended_) return game_;
    // The first tick after start or resume only records the host time.
    if (fresh_) {
        fresh_ = false;
    } else {
        const double step = hostSeconds - lastHost_;
        game_ += (step > maxStep || step < 0) ? frameSeconds_ : step;
    }
    lastHost_ = hostSeconds;
    return game_;
}
