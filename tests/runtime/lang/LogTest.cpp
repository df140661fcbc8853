/*
 * Checks where trace and warn send their lines: to the outputs in the RuntimeOptions of the
 * runtime that is alive, otherwise to standard error.
 */
#include "runtime/lang/Log.h"

#include "runtime/Runtime.h"
#include "tests/support/WarningRecorder.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

TEST(Log, TracesAndWarningsGoToTheRunningRuntimesOutputsOneLineEach) {
    std::vector<std::string> traces;
    std::vector<std::string> warnings;
    Runtime runtime(RuntimeOptions{.trace = recordInto(traces), .warning = recordInto(warnings)});
    testing::internal::CaptureStderr();
    trace("wallVert3");
    warn("no audio device");
    trace("wallVert1");
    // Nothing reaches standard error while the runtime's own outputs are set.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(traces, (std::vector<std::string>{"wallVert3", "wallVert1"}));
    EXPECT_EQ(warnings, std::vector<std::string>{"no audio device"});
}

TEST(Log, ByDefaultAndWithoutARuntimeTracesAndWarningsGoToStandardError) {
    for (const bool withRuntime : {true, false}) {
        // Declared inside the loop, so the runtime of the first round is gone before the second.
        std::optional<Runtime> runtime;
        if (withRuntime) runtime.emplace(RuntimeOptions{});
        testing::internal::CaptureStderr();
        trace("wallVert3");
        warn("no browser");
        // A trace is its text and a newline; a warning gets a program prefix and "warning: ".
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "wallVert3\nskimora: warning: no browser\n")
            << (withRuntime ? "a runtime's default outputs" : "no runtime");
    }
}

} // namespace
