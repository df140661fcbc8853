/*
 * Checks toNumber on JSON values of each kind and on text, comparing NaN by isnan and zeros by
 * sign as well as by value.
 */
#include "runtime/lang/ToNumber.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

namespace {

using nlohmann::json;

constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();
constexpr double infinity = std::numeric_limits<double>::infinity();

struct ToNumberCase {
    json value;
    double number;
};

void expectSameNumber(double actual, double expected, const json& value) {
    // NaN never equals itself, so it is checked with isnan.
    if (std::isnan(expected)) {
        EXPECT_TRUE(std::isnan(actual)) << value.dump() << " gave " << actual;
    } else {
        EXPECT_EQ(actual, expected) << value.dump();
        // EXPECT_EQ treats -0.0 and 0 as equal, so the sign is checked separately.
        EXPECT_EQ(std::signbit(actual), std::signbit(expected)) << value.dump() << " has the wrong sign";
    }
}

TEST(ToNumber, ConvertsStoredValuesOfEveryKind) {
    // Arrays and objects give NaN whatever they hold, while null and false give 0; the largest
    // uint64 has no exact double and rounds to 2^64.
    const ToNumberCase cases[] = {
        {json(12), 12},
        {json(std::int64_t{-7}), -7},
        {json(std::uint64_t{18446744073709551615u}), 18446744073709551615.0},
        {json(2.5), 2.5},
        {json(nullptr), 0},
        {json(true), 1},
        {json(false), 0},
        {json::array({1}), notANumber},
        {json::array(), notANumber},
        {json::object({{"highCoin", 3}}), notANumber},
    };
    for (const auto& [value, number] : cases)
        expectSameNumber(toNumber(value), number, value);
}

TEST(ToNumber, ReadsTextWithANumericReading) {
    // Whitespace around the number is dropped and blank text reads as 0, while "-0" must keep its
    // sign. Hex 0x1 followed by 16 zeros is exactly 2^64. An exponent too large overflows to
    // infinity, one too small gives 0, and a zero mantissa stays 0 whatever its exponent.
    const ToNumberCase cases[] = {
        {"7", 7},
        {" 7 ", 7},
        {"\t\n7\r\n", 7},
        {"\xC2\xA0"
         "7\xE3\x80\x80",
         7}, // no-break and ideographic spaces
        {"\xEF\xBB\xBF"
         "7",
         7}, // a byte order mark
        {"", 0},
        {"   ", 0},
        {"-3.5", -3.5},
        {"+3.5", 3.5},
        {"-0", -0.0},
        {"007", 7},
        {"1e3", 1000},
        {"1E+3", 1000},
        {"2.5e-1", 0.25},
        {".5", 0.5},
        {"5.", 5},
        {"0.1", 0.1},
        {"0x1A", 26},
        {"0X1a", 26},
        {"0x10000000000000000", 18446744073709551616.0},
        {"Infinity", infinity},
        {"+Infinity", infinity},
        {"-Infinity", -infinity},
        {"1e400", infinity},
        {"-1e400", -infinity},
        {"1e-400", 0},
        {"0.0000e99999999999999999999", 0},
        {"123456789012345678901234567890e-30", 0.12345678901234568},
    };
    for (const auto& [value, number] : cases)
        expectSameNumber(toNumber(value), number, value);
}

TEST(ToNumber, GivesNaNForTextWithoutANumericReading) {
    // Hex takes no sign, spellings of infinity other than "Infinity" fail, and separators or stray
    // characters anywhere make the whole text fail.
    const char* texts[] = {"7a",  "abc", "0x",  "0xG",       "-0x1A", "1,000", "1 000",
                           ".",   "e5",  "1e",  "1e+",       "--1",   "+-1",   "infinity",
                           "inf", "nan", "NaN", "Infinityx", "0b101", "1..2"};
    for (const char* text : texts)
        expectSameNumber(toNumber(text), notANumber, text);
}

} // namespace
