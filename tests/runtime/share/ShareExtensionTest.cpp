/*
 * Tests a Runtime's ShareExtension singleton against a recording ShareSheet that accepts a given
 * set of service names and stores each request it opens. The instance exists only after create,
 * and a second create under the same runtime throws. A service counts as available only when the
 * sheet can post to it. Requests pass service, message, picture and link through unchanged. A
 * known service the sheet cannot post to warns, and an unknown name throws.
 */
#include "runtime/share/ShareExtension.h"

#include "tests/support/WarningRecorder.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace {

// A compose sheet that can post to the services it is given and remembers what it was asked to show.
class RecordingSheet : public ShareSheet {
  public:
    explicit RecordingSheet(std::set<std::string> services) : services_(std::move(services)) {}
    // Matching is exact, so "twitter" and "TWITTER" are different services to this sheet.
    bool canPost(const std::string& service) const override { return services_.contains(service); }
    void open(const ShareRequest& request) override { opened.push_back(request); }
    std::vector<ShareRequest> opened;

  private:
    std::set<std::string> services_;
};

// A runtime's options with `sheet` as its compose sheet and its warnings kept in `warnings`.
RuntimeOptions sharingOn(ShareSheet* sheet, std::vector<std::string>& warnings) {
    return {.shareSheet = sheet, .warning = recordInto(warnings)};
}

// Whether the sharing extension of a runtime given `sheet` finds `service` available.
bool availableWith(ShareSheet* sheet, const std::string& service) {
    // Each call builds a fresh Runtime and creates the extension again, which the availability
    // test's repeated calls need to succeed.
    Runtime runtime(RuntimeOptions{.shareSheet = sheet});
    ShareExtension::create();
    return ShareExtension::getInstance().isSocialServiceAvailable(service);
}

class ShareExtensionTest : public testing::Test {
  protected:
    std::vector<std::string> warnings;
};

TEST_F(ShareExtensionTest, ThereIsOneInstanceAndOnlyAfterCreate) {
    Runtime runtime(sharingOn(nullptr, warnings));
    EXPECT_THROW(ShareExtension::getInstance(), std::logic_error);
    ShareExtension::create();
    ShareExtension& instance = ShareExtension::getInstance();
    EXPECT_EQ(&ShareExtension::getInstance(), &instance);
    EXPECT_THROW(ShareExtension::create(), std::logic_error);
    EXPECT_EQ(&ShareExtension::getInstance(), &instance); // the failed second create replaced nothing
}

TEST_F(ShareExtensionTest, AServiceIsAvailableOnlyWhenTheSheetCanPostToIt) {
    struct Case {
        const char* service;
        bool withoutSheet;
        bool withTwitterOnlySheet;
    };
    const Case cases[] = {
        {"FACEBOOK", false, false},  {"TWITTER", false, true}, {"twitter", false, false},
        {"INSTAGRAM", false, false}, {"", false, false},
    };
    // This sheet also accepts lower-case twitter and INSTAGRAM, yet the table expects only TWITTER
    // to be available, so availability also needs a name the extension itself knows, matched by
    // case.
    RecordingSheet twitterOnly({"TWITTER", "twitter", "INSTAGRAM"});
    for (const auto& [service, withoutSheet, withTwitterOnlySheet] : cases) {
        EXPECT_EQ(availableWith(nullptr, service), withoutSheet) << service << " without a sheet";
        EXPECT_EQ(availableWith(&twitterOnly, service), withTwitterOnlySheet) << service;
    }
}

TEST_F(ShareExtensionTest, TheComposerGetsTheMessageThePictureAndTheLink) {
    RecordingSheet sheet({"FACEBOOK", "TWITTER"});
    Runtime runtime(sharingOn(&sheet, warnings));
    ShareExtension::create();
    auto duck = std::make_shared<BitmapData>(BitmapData{2, 1, {0xFF0000FF, 0x00FF00FF}});

    ShareExtension::getInstance().displaySocialComposerView(ShareExtension::FACEBOOK, "I scored 3", duck,
                                                            "https://example.com/skimora");
    ShareExtension::getInstance().displaySocialComposerView(ShareExtension::TWITTER, "I scored 4", nullptr,
                                                            "https://example.com/skimora");

    ASSERT_EQ(sheet.opened.size(), 2u);
    EXPECT_EQ(sheet.opened[0].service, "FACEBOOK");
    EXPECT_EQ(sheet.opened[0].message, "I scored 3");
    // The same shared pointer is expected, not a copy of the pixels.
    EXPECT_EQ(sheet.opened[0].image, duck);
    EXPECT_EQ(sheet.opened[0].link, "https://example.com/skimora");
    EXPECT_EQ(sheet.opened[1].service, "TWITTER");
    EXPECT_EQ(sheet.opened[1].message, "I scored 4");
    EXPECT_EQ(sheet.opened[1].image, nullptr);
    EXPECT_TRUE(warnings.empty());
}

TEST_F(ShareExtensionTest, AComposerForAServiceThatCannotPostOpensNothing) {
    RecordingSheet sheet({"TWITTER"});
    Runtime runtime(sharingOn(&sheet, warnings));
    ShareExtension::create();
    auto& extension = ShareExtension::getInstance();

    extension.displaySocialComposerView(ShareExtension::FACEBOOK, "I scored 3", nullptr, "link");
    // A known service the sheet cannot post to warns and returns, while an unknown name throws;
    // neither opens the sheet.
    EXPECT_EQ(warnings.size(), 1u);
    EXPECT_THROW(extension.displaySocialComposerView("MYSPACE", "I scored 3", nullptr, "link"),
                 std::invalid_argument);
    EXPECT_TRUE(sheet.opened.empty());
}

} // namespace
