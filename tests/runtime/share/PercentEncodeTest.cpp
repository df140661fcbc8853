/*
 * Table test of percentEncode: only ASCII letters, digits and - . _ ~ pass through, while every
 * other byte, including NUL, controls, reserved signs and each byte of a multi-byte UTF-8
 * character, becomes % and two upper-case hex digits.
 */
#include "runtime/share/PercentEncode.h"

#include <gtest/gtest.h>

namespace {

TEST(PercentEncode, KeepsOnlyUnreservedCharactersAndEncodesEveryUtf8Byte) {
    struct Case {
        std::string text;
        const char* encoded;
    };
    const Case cases[] = {
        {"", ""},
        {"AZaz09-._~", "AZaz09-._~"},
        {"a b", "a%20b"}, // %20, never '+'
        {"100%", "100%25"},
        {":/?#[]@!$&'()*+,;=", "%3A%2F%3F%23%5B%5D%40%21%24%26%27%28%29%2A%2B%2C%3B%3D"},
        {"\"<>\\^`{|}", "%22%3C%3E%5C%5E%60%7B%7C%7D"},
        {"line\nend\t", "line%0Aend%09"},
        {std::string("nul\0byte", 8), "nul%00byte"},
        {"\xC3\xA9", "%C3%A9"},               // e acute, upper-case hex
        {"\xF0\x9F\xA6\x86", "%F0%9F%A6%86"}, // a duck, four bytes
        {"\x7F\xFF", "%7F%FF"},
    };
    for (const auto& [text, encoded] : cases)
        EXPECT_EQ(percentEncode(text), encoded) << text;
}

} // namespace
