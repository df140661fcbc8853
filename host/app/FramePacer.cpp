#include "host/app/FramePacer.h"

double FramePacer::untilNextFrame(double now) const {
    if (!started_ || now >= next_) return 0;
    return next_ - now;
}

void FramePacer::frameStarted(double now) {
    if (!started_ || now - next_ > period_) {
        next_ = now + period_;
        started_ = true;
        return;
    }
    // Counted from when the frame was due, not from when it started, so waking late does not slow the rate.
    next_ += period_;
}
