#pragma once

#include <functional>

// The frame loop's sense of time: how late it is and how to wait. The real one reads SDL's
// performance counter and waits on SDL's event queue; tests give a manual one.
struct HostClock {
    // Monotonic seconds.
    std::function<double()> now;
    // Waits that many seconds or until an event arrives, whichever is first; a negative time waits for
    // an event alone.
    std::function<void(double seconds)> wait;

    static HostClock real();
};
