#include "runtime/lang/Log.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(Log, WarningsGoToTheSinkOrAsOneLineToStandardError) {
    std::vector<std::string> warnings;
    setWarningSink([&](const std::string& message) { warnings.push_back(message); });
    warn("no audio device");
    setWarningSink({});
    EXPECT_EQ(warnings, std::vector<std::string>{"no audio device"});

    testing::internal::CaptureStderr();
    warn("no browser");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "skimora: warning: no browser\n");
}

} // namespace
