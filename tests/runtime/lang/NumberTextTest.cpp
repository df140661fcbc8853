#include "runtime/lang/NumberText.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

struct NumberTextCase {
    double value;
    const char* text;
};

constexpr double infinity = std::numeric_limits<double>::infinity();

const NumberTextCase numberTextCases[] = {
    // whole numbers: digits alone, no point, no grouping
    {0, "0"},
    {-0.0, "0"},
    {12, "12"},
    {-5, "-5"},
    {1234567, "1234567"},
    {9007199254740992.0, "9007199254740992"},
    {1e20, "100000000000000000000"},
    {123456789012345680000.0, "123456789012345680000"},
    // fractions: the shortest text that reads back the same
    {0.5, "0.5"},
    {-1.5, "-1.5"},
    {0.1, "0.1"},
    {0.1 + 0.2, "0.30000000000000004"},
    {1.0 / 3.0, "0.3333333333333333"},
    {124.2, "124.2"},
    {123.456, "123.456"},
    {0.000001, "0.000001"},
    {0.000001234, "0.000001234"},
    // exponent form from 1e21 up and below 1e-6
    {1e21, "1e+21"},
    {-1.5e21, "-1.5e+21"},
    {1e-7, "1e-7"},
    {1.2345e-7, "1.2345e-7"},
    {std::numeric_limits<double>::max(), "1.7976931348623157e+308"},
    {std::numeric_limits<double>::denorm_min(), "5e-324"},
    // not finite
    {std::numeric_limits<double>::quiet_NaN(), "NaN"},
    {infinity, "Infinity"},
    {-infinity, "-Infinity"},
};

TEST(NumberText, WritesNumbersAsThePlatformDoes) {
    for (const auto& [value, text] : numberTextCases) {
        EXPECT_EQ(numberToString(value), text) << "for " << text;
    }
}

} // namespace
