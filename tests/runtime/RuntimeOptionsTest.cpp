#include "runtime/RuntimeOptions.h"

#include "runtime/Runtime.h"
#include "tests/support/WarningRecorder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// What one runtime's services received.
struct Received {
    std::vector<std::string> traces = {};
    std::vector<std::string> warnings = {};
    // What its random source gives.
    double random = 0;

    RuntimeOptions options() {
        return {.trace = recordInto(traces), .warning = recordInto(warnings), .random = [this] {
                    return random;
                }};
    }
};

// Uses every service of the running runtime once, each named after `who`; returns a random draw.
double useServices(const std::string& who) {
    trace(who);
    warn(who);
    return Math::random();
}

TEST(RuntimeOptions, TheRunningRuntimesServicesServeAndTheOuterOnesComeBackWhenItEnds) {
    Received outer{.random = 0.25};
    Received inner{.random = 0.75};
    {
        Runtime outerRuntime(outer.options());
        EXPECT_EQ(useServices("outer"), 0.25);
        {
            Runtime innerRuntime(inner.options());
            EXPECT_EQ(useServices("inner"), 0.75);
        }
        EXPECT_EQ(useServices("outer again"), 0.25);
    }
    EXPECT_EQ(outer.traces, (std::vector<std::string>{"outer", "outer again"}));
    EXPECT_EQ(outer.warnings, (std::vector<std::string>{"outer", "outer again"}));
    EXPECT_EQ(inner.traces, std::vector<std::string>{"inner"});
    EXPECT_EQ(inner.warnings, std::vector<std::string>{"inner"});
    EXPECT_EQ(Runtime::running(), nullptr);
}

TEST(RuntimeOptions, ARuntimeWithoutAnOutputOrARandomSourceIsRefused) {
    EXPECT_THROW(Runtime(RuntimeOptions{.trace = {}}), std::invalid_argument);
    EXPECT_THROW(Runtime(RuntimeOptions{.warning = {}}), std::invalid_argument);
    EXPECT_THROW(Runtime(RuntimeOptions{.random = {}}), std::invalid_argument);
    EXPECT_EQ(Runtime::running(), nullptr) << "a refused runtime was left current";
}

} // namespace
