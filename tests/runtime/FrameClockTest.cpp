/*
 * Checks FrameClock, which turns the host seconds passed to tick into game seconds. The first tick
 * only sets the starting point. A step of up to half a second counts in full, while a longer step
 * or a backward step counts as one frame of 1/frameRate seconds. Ticks between suspend and resume
 * add nothing, and now() returns what the last tick returned.
 */
#include "runtime/FrameClock.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// One run of host times fed to tick, and the game time the last tick must return.
struct ClockCase {
    const char* name;
    std::vector<double> hostSeconds;
    double gameSeconds;
};

// At 50 frames a second a frame is 0.02 s.
const ClockCase clockCases[] = {
    {"the first tick starts the count", {100}, 0},
    {"steady frames count as they are", {100, 100.02, 100.04}, 0.04},
    {"a step of exactly half a second counts", {100, 100.5}, 0.5},
    {"a stall over half a second counts as one frame", {100, 100.6, 100.62}, 0.04},
    {"a clock that jumps back counts as one frame", {100, 99, 99.02}, 0.04},
};

TEST(FrameClock, CountsRealSecondsButAStallOnlyAsOneFrame) {
    for (const ClockCase& c : clockCases) {
        FrameClock clock(50);
        double game = -1;
        for (double host : c.hostSeconds)
            game = clock.tick(host);
        EXPECT_NEAR(game, c.gameSeconds, 1e-9) << c.name;
        EXPECT_EQ(clock.now(), game) << c.name;
    }
}

TEST(FrameClock, SuspendedTimeDoesNotCount) {
    FrameClock clock(50);
    clock.tick(10);
    clock.tick(10.1);
    clock.suspend();
    EXPECT_TRUE(clock.suspended());
    // Ticks while suspended change nothing, however long the app sleeps.
    EXPECT_NEAR(clock.tick(10.3), 0.1, 1e-9);
    EXPECT_NEAR(clock.tick(400), 0.1, 1e-9);
    // The first tick after resume only restarts the count at 400.2, so it still returns 0.1. The
    // next 0.2 s then brings the total to 0.3.
    clock.resume();
    EXPECT_NEAR(clock.tick(400.2), 0.1, 1e-9);
    EXPECT_NEAR(clock.tick(400.4), 0.3, 1e-9);
}

} // namespace
