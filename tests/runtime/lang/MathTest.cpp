/*
 * Checks that Math::random draws from the running Runtime's source, which RuntimeOptions may
 * replace, and checks Math::floor's edge cases.
 */
#include "runtime/lang/Math.h"

#include "runtime/Runtime.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

TEST(Math, RandomByDefaultStaysInZeroToOneExcludingOne) {
    Runtime runtime(RuntimeOptions{});
    for (int i = 0; i < 10000; ++i) {
        double r = Math::random();
        ASSERT_GE(r, 0.0);
        ASSERT_LT(r, 1.0);
    }
}

TEST(Math, RandomDrawsFromTheRunningRuntimesSource) {
    const std::vector<double> sequence = {0.25, 0.0, 0.999};
    std::size_t next = 0;
    std::vector<double> drawn;
    {
        // Runs in an inner block so this runtime ends before the next one is made.
        Runtime runtime(RuntimeOptions{.random = [&] { return sequence[next++]; }});
        drawn = {Math::random(), Math::random(), Math::random()};
    }
    EXPECT_EQ(drawn, sequence);

    // Another runtime's default source: the sequence is not read again and the generator varies.
    Runtime runtime(RuntimeOptions{});
    const double first = Math::random();
    const double second = Math::random();
    // Still 3: the ended runtime's source was not called again.
    EXPECT_EQ(next, 3u);
    EXPECT_NE(first, second);
}

TEST(Math, FloorRoundsTowardsMinusInfinity) {
    struct Case {
        double value;
        double floor;
    };
    const double infinity = std::numeric_limits<double>::infinity();
    const Case cases[] = {{2.7, 2}, {-2.2, -3}, {-2.0, -2}, {0.999, 0}, {-0.5, -1}, {infinity, infinity}};
    for (const auto& [value, floor] : cases)
        EXPECT_EQ(Math::floor(value), floor) << value;
    // Floor of -0.0 keeps its minus sign, and NaN stays NaN.
    EXPECT_TRUE(std::signbit(Math::floor(-0.0)));
    EXPECT_TRUE(std::isnan(Math::floor(std::numeric_limits<double>::quiet_NaN())));
}

} // namespace
