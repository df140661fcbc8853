#include "host/app/FramePacer.h"

#include <gtest/gtest.h>

namespace {
TEST(FramePacer, KeepsToTheFrameRateWhenFramesStartLate) {
    FramePacer pacer(50); // 20 ms a frame
    EXPECT_DOUBLE_EQ(pacer.untilNextFrame(10), 0);
    pacer.frameStarted(10);
    EXPECT_NEAR(pacer.untilNextFrame(10.005), 0.015, 1e-12);
    // Woken 3 ms late: the frame after is still due on the schedule, 17 ms later.
    EXPECT_DOUBLE_EQ(pacer.untilNextFrame(10.023), 0);
    pacer.frameStarted(10.023);
    EXPECT_NEAR(pacer.untilNextFrame(10.023), 0.017, 1e-12);
}

TEST(FramePacer, StartsANewScheduleRatherThanCatchingUpAfterAStall) {
    FramePacer pacer(50);
    pacer.frameStarted(0);
    pacer.frameStarted(0.5); // far behind
    EXPECT_NEAR(pacer.untilNextFrame(0.5), 0.02, 1e-12);
}

TEST(FramePacer, ARestartMakesTheNextFrameDueAtOnce) {
    FramePacer pacer(60);
    pacer.frameStarted(1);
    pacer.restart();
    EXPECT_DOUBLE_EQ(pacer.untilNextFrame(1.001), 0);
    pacer.frameStarted(1.001);
    EXPECT_NEAR(pacer.untilNextFrame(1.001), 1.0 / 60, 1e-12);
}
} // namespace
