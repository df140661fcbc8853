#include "host/app/HostClock.h"

#include <SDL.h>

#include <cmath>

HostClock HostClock::real() {
    const double ticksPerSecond = static_cast<double>(SDL_GetPerformanceFrequency());
    const Uint64 start = SDL_GetPerformanceCounter();
    return {[=] { return static_cast<double>(SDL_GetPerformanceCounter() - start) / ticksPerSecond; },
            [](double seconds) {
                if (seconds < 0) {
                    SDL_WaitEvent(nullptr);
                } else {
                    // Rounded down: waking a little early costs one more look at the queue, late costs a
                    // frame.
                    SDL_WaitEventTimeout(nullptr, static_cast<int>(std::floor(seconds * 1000)));
                }
            }};
}
