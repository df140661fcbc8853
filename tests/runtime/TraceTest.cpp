/*
 * Checks that trace hands each call to the sink set by setTraceSink as one line, in call order.
 */
#include "runtime/lang/Trace.h"

#include <gtest/gtest.h>

TEST(Trace, GoesToTheInstalledSinkOneLineEach) {
    std::vector<std::string> lines;
    setTraceSink([&](const std::string& line) { lines.push_back(line); });
    trace("wallVert3");
    trace("wallVert1");
    setTraceSink({});
    EXPECT_EQ(lines, (std::vector<std::string>{"wallVert3", "wallVert1"}));
}
