/*
 * Checks that a Runtime serves trace and warning output, a random source, a store folder and a
 * share sheet from its own RuntimeOptions while it is the running one. A runtime built inside
 * another takes these services over, and the outer runtime's services come back once the inner one
 * is destroyed. A runtime whose output or random source is cleared is refused. Services builds
 * each runtime's options and holds what its outputs received. useServices touches every service
 * once through the global entry points the game calls.
 */
#include "runtime/RuntimeOptions.h"

#include "runtime/Runtime.h"
#include "runtime/share/ShareExtension.h"
#include "runtime/storage/SharedObject.h"
#include "tests/support/TemporaryFolder.h"
#include "tests/support/WarningRecorder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A compose sheet that can post to Facebook alone and opens nothing.
class FacebookSheet : public ShareSheet {
  public:
    bool canPost(const std::string& service) const override { return service == ShareExtension::FACEBOOK; }
    void open(const ShareRequest&) override {}
};

// One runtime's services, and what they received.
struct Services {
    ShareSheet* shareSheet;
    std::filesystem::path storeFolder;
    // What the random source gives.
    double random = 0;
    std::vector<std::string> traces = {};
    std::vector<std::string> warnings = {};

    // The random lambda captures this, so the Services object must outlive any runtime built from
    // these options. Traces and warnings land in the vectors here, as the final checks of the
    // first test show.
    RuntimeOptions options() {
        return {.shareSheet = shareSheet,
                .storeFolder = storeFolder,
                .trace = recordInto(traces),
                .warning = recordInto(warnings),
                .random = [this] { return random; }};
    }
};

// What the running runtime's services gave when each was used once, its lines named after `who`.
struct Served {
    double random;
    SharedObject* store;
    ShareExtension* sharing;
    bool canShareOnFacebook;
};

// Makes the runtime's sharing extension the first time, as the game's start-up does.
Served useServices(const std::string& who) {
    trace(who);
    warn(who);
    // The extension belongs to the running runtime, so each runtime makes its own the first time
    // it is used here.
    if (!Runtime::current().shareExtension()) ShareExtension::create();
    ShareExtension& sharing = ShareExtension::getInstance();
    // The store file is named after the key given, inside the running runtime's store folder.
    return {Math::random(), SharedObject::getLocal("quorvane"), &sharing,
            sharing.isSocialServiceAvailable(ShareExtension::FACEBOOK)};
}

TEST(RuntimeOptions, TheRunningRuntimesServicesServeAndTheOuterOnesComeBackWhenItEnds) {
    TemporaryFolder folders;
    FacebookSheet sheet;
    Services outer{.shareSheet = &sheet, .storeFolder = folders.path() / "outer", .random = 0.25};
    Services inner{.shareSheet = nullptr, .storeFolder = folders.path() / "inner", .random = 0.75};
    {
        Runtime outerRuntime(outer.options());
        const Served first = useServices("outer");
        EXPECT_EQ(first.random, 0.25);
        EXPECT_EQ(first.store->file(), outer.storeFolder / "quorvane.json");
        EXPECT_TRUE(first.canShareOnFacebook);
        {
            Runtime innerRuntime(inner.options());
            // The inner runtime has made no extension yet, and asking for one throws instead of
            // handing back the outer runtime's.
            EXPECT_THROW(ShareExtension::getInstance(), std::logic_error) << "the outer one's instance";
            const Served nested = useServices("inner");
            EXPECT_EQ(nested.random, 0.75);
            EXPECT_EQ(nested.store->file(), inner.storeFolder / "quorvane.json");
            EXPECT_NE(nested.sharing, first.sharing);
            EXPECT_FALSE(nested.canShareOnFacebook);
        }
        const Served again = useServices("outer again");
        EXPECT_EQ(again.random, 0.25);
        // The pointer is the same, so the outer runtime kept its store object through the nested
        // run.
        EXPECT_EQ(again.store, first.store) << "the outer runtime's store is its own again";
        EXPECT_EQ(again.sharing, first.sharing);
        EXPECT_TRUE(again.canShareOnFacebook);
    }
    EXPECT_EQ(outer.traces, (std::vector<std::string>{"outer", "outer again"}));
    EXPECT_EQ(outer.warnings, (std::vector<std::string>{"outer", "outer again"}));
    EXPECT_EQ(inner.traces, std::vector<std::string>{"inner"});
    EXPECT_EQ(inner.warnings, std::vector<std::string>{"inner"});
    // With both runtimes destroyed, none is running.
    EXPECT_EQ(Runtime::running(), nullptr);
}

// RuntimeOptions{} on its own works, as the other tests use it. Clearing any one of these three
// options makes the constructor throw invalid_argument.
TEST(RuntimeOptions, ARuntimeWithoutAnOutputOrARandomSourceIsRefused) {
    EXPECT_THROW(Runtime(RuntimeOptions{.trace = {}}), std::invalid_argument);
    EXPECT_THROW(Runtime(RuntimeOptions{.warning = {}}), std::invalid_argument);
    EXPECT_THROW(Runtime(RuntimeOptions{.random = {}}), std::invalid_argument);
    EXPECT_EQ(Runtime::running(), nullptr) << "a refused runtime was left current";
}

} // namespace
