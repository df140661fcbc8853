#include "runtime/RuntimeOptions.h"

#include "runtime/Runtime.h"
#include "runtime/storage/SharedObject.h"
#include "tests/support/TemporaryFolder.h"
#include "tests/support/WarningRecorder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// One runtime's services, and what they received.
struct Services {
    std::filesystem::path storeFolder;
    // What the random source gives.
    double random = 0;
    std::vector<std::string> traces = {};
    std::vector<std::string> warnings = {};

    RuntimeOptions options() {
        return {.storeFolder = storeFolder,
                .trace = recordInto(traces),
                .warning = recordInto(warnings),
                .random = [this] { return random; }};
    }
};

// What the running runtime's services gave when each was used once, its lines named after `who`.
struct Served {
    double random;
    SharedObject* store;
};

Served useServices(const std::string& who) {
    trace(who);
    warn(who);
    return {Math::random(), SharedObject::getLocal("quorvane")};
}

TEST(RuntimeOptions, TheRunningRuntimesServicesServeAndTheOuterOnesComeBackWhenItEnds) {
    TemporaryFolder folders;
    Services outer{.storeFolder = folders.path() / "outer", .random = 0.25};
    Services inner{.storeFolder = folders.path() / "inner", .random = 0.75};
    {
        Runtime outerRuntime(outer.options());
        const Served first = useServices("outer");
        EXPECT_EQ(first.random, 0.25);
        EXPECT_EQ(first.store->file(), outer.storeFolder / "quorvane.json");
        {
            Runtime innerRuntime(inner.options());
            const Served nested = useServices("inner");
            EXPECT_EQ(nested.random, 0.75);
            EXPECT_EQ(nested.store->file(), inner.storeFolder / "quorvane.json");
        }
        const Served again = useServices("outer again");
        EXPECT_EQ(again.random, 0.25);
        EXPECT_EQ(again.store, first.store) << "the outer runtime's store is its own again";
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
