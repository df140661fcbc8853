/*
 * Tests WebShareSheet, which turns a share request into a service's share-page address and hands
 * it to a UrlOpener; here a recording opener keeps the addresses. The sheet can post only to known
 * services and only while the opener is available. It places the percent-encoded link and message
 * in each service's own parameter order and leaves the picture out. It warns without opening
 * anything for a service that has no page.
 */
#include "runtime/share/WebShareSheet.h"

#include "runtime/Runtime.h"
#include "runtime/share/ShareExtension.h"
#include "tests/support/WarningRecorder.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// An opener that remembers the addresses instead of starting a browser.
class RecordingOpener : public UrlOpener {
  public:
    // Read on every call, so changing isAvailable affects the sheet at once.
    bool available() const override { return isAvailable; }
    bool open(const std::string& url) override {
        opened.push_back(url);
        return true;
    }
    bool isAvailable = true;
    std::vector<std::string> opened;
};

const std::string storeLink = "https://apps.example.com/app/skimora/id42?l=en&mt=8";
const std::string scoreMessage = "OMG! I scored 12 on Skimora #skimora. How well can you do?";
// The link and message encoded by percentEncode's rules: reserved signs become %XX and spaces %20.
const char* const encodedStoreLink =
    "https%3A%2F%2Fapps.example.com%2Fapp%2Fskimora%2Fid42%3Fl%3Den%26mt%3D8";
const char* const encodedScoreMessage =
    "OMG%21%20I%20scored%2012%20on%20Skimora%20%23skimora.%20How%20well%20can%20you%20do%3F";

TEST(WebShareSheet, CanPostToAKnownServiceWhenTheBrowserCanBeOpened) {
    RecordingOpener opener;
    WebShareSheet sheet(opener);
    EXPECT_TRUE(sheet.canPost("FACEBOOK"));
    EXPECT_TRUE(sheet.canPost("TWITTER"));
    EXPECT_FALSE(sheet.canPost("INSTAGRAM"));
    opener.isAvailable = false;
    EXPECT_FALSE(sheet.canPost("FACEBOOK"));
    EXPECT_FALSE(sheet.canPost("TWITTER"));
}

TEST(WebShareSheet, OpensEachServicesSharePageWithTheMessageAndLinkEncoded) {
    struct Case {
        std::string service;
        std::string message;
        std::string address;
    };
    // Facebook takes the link as u and the message as quote, Twitter takes text first and then
    // url, and the third case checks that UTF-8 bytes and & are encoded inside the message.
    const Case cases[] = {
        {"FACEBOOK", scoreMessage,
         std::string("https://www.facebook.com/sharer/sharer.php?u=") + encodedStoreLink +
             "&quote=" + encodedScoreMessage},
        {"TWITTER", scoreMessage,
         std::string("https://twitter.com/intent/tweet?text=") + encodedScoreMessage +
             "&url=" + encodedStoreLink},
        {"TWITTER", "Canard \xC3\xA9 \xF0\x9F\xA6\x86 & co",
         std::string("https://twitter.com/intent/tweet?text=Canard%20%C3%A9%20%F0%9F%A6%86%20%26%20co&url=") +
             encodedStoreLink},
    };
    for (const auto& [service, message, address] : cases) {
        RecordingOpener opener;
        WebShareSheet sheet(opener);
        auto duck = std::make_shared<BitmapData>(BitmapData{1, 1, {0xFFFFFFFF}});
        sheet.open(ShareRequest{service, message, duck, storeLink}); // a web page leaves the picture out
        EXPECT_EQ(opener.opened, std::vector<std::string>{address});
    }
}

TEST(WebShareSheet, TheShareExtensionOpensThePageThroughIt) {
    RecordingOpener opener;
    WebShareSheet sheet(opener);
    Runtime runtime(RuntimeOptions{.shareSheet = &sheet});
    ShareExtension::create();

    auto& extension = ShareExtension::getInstance();
    ASSERT_TRUE(extension.isSocialServiceAvailable(ShareExtension::FACEBOOK));
    extension.displaySocialComposerView(ShareExtension::FACEBOOK, scoreMessage, nullptr, storeLink);
    // Availability goes through the sheet to the opener each time, so once the opener is
    // unavailable Twitter is reported unavailable too.
    opener.isAvailable = false;
    EXPECT_FALSE(extension.isSocialServiceAvailable(ShareExtension::TWITTER));
    EXPECT_EQ(opener.opened,
              std::vector<std::string>{std::string("https://www.facebook.com/sharer/sharer.php?u=") +
                                       encodedStoreLink + "&quote=" + encodedScoreMessage});
}

TEST(WebShareSheet, AServiceWithoutASharePageOpensNothing) {
    RecordingOpener opener;
    WebShareSheet sheet(opener);
    WarningRecorder warnings;
    sheet.open(ShareRequest{"INSTAGRAM", scoreMessage, nullptr, storeLink});
    EXPECT_TRUE(opener.opened.empty());
    EXPECT_EQ(warnings.lines.size(), 1u);
}

} // namespace
