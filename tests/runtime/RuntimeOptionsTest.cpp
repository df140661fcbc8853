#include "runtime/RuntimeOptions.h"

#include "runtime/Runtime.h"
#include "tests/support/WarningRecorder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// What one runtime's services received.
struct Received {
    std::vector<std::string> traces;
    std::vector<std::string> warnings;

    RuntimeOptions options() { return {.trace = recordInto(traces), .warning = recordInto(warnings)}; }
};

// Uses every service of the running runtime once, each named after `who`.
void useServices(const std::string& who) {
    trace(who);
    warn(who);
}

TEST(RuntimeOptions, TheRunningRuntimesServicesServeAndTheOuterOnesComeBackWhenItEnds) {
    Received outer;
    Received inner;
    {
        Runtime outerRuntime(outer.options());
        useServices("outer");
        {
            Runtime innerRuntime(inner.options());
            useServices("inner");
        }
        useServices("outer again");
    }
    EXPECT_EQ(outer.traces, (std::vector<std::string>{"outer", "outer again"}));
    EXPECT_EQ(outer.warnings, (std::vector<std::string>{"outer", "outer again"}));
    EXPECT_EQ(inner.traces, std::vector<std::string>{"inner"});
    EXPECT_EQ(inner.warnings, std::vector<std::string>{"inner"});
    EXPECT_EQ(Runtime::running(), nullptr);
}

TEST(RuntimeOptions, ARuntimeWithoutAnOutputIsRefused) {
    EXPECT_THROW(Runtime(RuntimeOptions{.trace = {}}), std::invalid_argument);
    EXPECT_THROW(Runtime(RuntimeOptions{.warning = {}}), std::invalid_argument);
    EXPECT_EQ(Runtime::running(), nullptr) << "a refused runtime was left current";
}

} // namespace
