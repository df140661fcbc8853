#include "host/app/FrameTimes.h"

#include <gtest/gtest.h>

namespace {
TEST(FrameTimes, GivesTheMedianAndTheLongestFramesAfterTheFirstWithTheirNumbers) {
    FrameTimes times;
    EXPECT_EQ(times.median(), 0);
    EXPECT_TRUE(times.longest(5).empty());
    // The first frame, which draws the first art as the program starts, is the longest of all.
    for (double seconds : {0.200, 0.002, 0.030, 0.002, 0.003, 0.012, 0.002})
        times.add(seconds);
    EXPECT_EQ(times.count(), 7);
    EXPECT_DOUBLE_EQ(times.median(), 0.003);
    const std::vector<FrameTimes::Frame> longest = times.longest(3);
    ASSERT_EQ(longest.size(), 3u);
    EXPECT_EQ(longest[0].number, 3);
    EXPECT_DOUBLE_EQ(longest[0].seconds, 0.030);
    EXPECT_EQ(longest[1].number, 6);
    EXPECT_EQ(longest[2].number, 5);
    EXPECT_EQ(times.longest(10).size(), 6u);
}
} // namespace
