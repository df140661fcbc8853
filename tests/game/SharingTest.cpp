/*
 * Checks the two share buttons on the game-over dialog through the harness's shareSheet, which
 * records each opened request. A share carries the current score and the store link, and attaches
 * the picture once it has loaded. A missing or unreadable picture gives one warning and otherwise
 * changes nothing in play. An unavailable service opens nothing, two presses open two equal
 * sheets, and a share press also counts as a tap where taps matter.
 */
#include "game/StoreLink.h"
#include "runtime/share/ShareExtension.h"
#include "tests/game/support/GameHarness.h"
#include "tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <iterator>
#include <optional>

namespace {

namespace fs = std::filesystem;

// Lists the service names in opening order, for comparing whole runs with one ==.
std::vector<std::string> services(const std::vector<ShareRequest>& opened) {
    std::vector<std::string> names;
    for (const ShareRequest& request : opened)
        names.push_back(request.service);
    return names;
}

TEST(Sharing, BothServicesGetTheMessageWithTheScoreOfTheGameThatEndedLast) {
    struct Case {
        std::vector<int> scores;
        const char* message;
    };
    // With two games played, the message takes the 2 of the game that ended last, not the best
    // score of 5.
    const Case cases[] = {
        {{0}, "OMG! I scored 0 on Skimora #skimora. How well can you do?"},
        {{7}, "OMG! I scored 7 on Skimora #skimora. How well can you do?"},
        {{12}, "OMG! I scored 12 on Skimora #skimora. How well can you do?"},
        {{5, 2}, "OMG! I scored 2 on Skimora #skimora. How well can you do?"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        GameHarness harness;
        for (int score : c.scores)
            harness.playOneGame(score);
        harness.seconds(1);
        harness.press("gameOverDialog.fbBtn");
        harness.press("gameOverDialog.twitBtn");
        const auto& opened = harness.shareSheet.opened;
        ASSERT_EQ(services(opened), (std::vector<std::string>{"FACEBOOK", "TWITTER"}));
        for (const ShareRequest& request : opened) {
            EXPECT_EQ(request.message, c.message);
            EXPECT_EQ(request.link, storeLink);
        }
    }
}

TEST(Sharing, AScoreOfManyDigitsIsWrittenOutInFull) {
    GameHarness harness;
    harness.playOneGame(0);
    harness.seconds(1);
    // Set after the game over and before the press, so the message shows the coin value held at
    // press time.
    harness.game().coin = 1234567; // the score of a game far longer than a test should play
    harness.press("gameOverDialog.twitBtn");
    ASSERT_EQ(harness.shareSheet.opened.size(), 1u);
    EXPECT_EQ(harness.shareSheet.opened[0].message,
              "OMG! I scored 1234567 on Skimora #skimora. How well can you do?");
}

// The first press comes before the picture's load is delivered, so its image is null. Once the
// load is delivered, later shares carry the loaded 256 x 256 bitmap itself.
TEST(Sharing, ThePictureGoesWithEveryShareOnceItHasLoaded) {
    GameHarness harness;
    MainTimeline& game = harness.game();
    // The title away and the dialog in, as a game over leaves them, at once: the press then comes in the
    // first frame, which handles presses before it delivers a finished load.
    game.myTitle->y = 1300;
    game.gameOverDialog->y = 300;
    harness.press("gameOverDialog.fbBtn");
    ASSERT_EQ(harness.shareSheet.opened.size(), 1u);
    EXPECT_EQ(harness.shareSheet.opened[0].image, nullptr);

    // This finishes the background load, and the following frame delivers it to the game.
    harness.settleBackgroundWork();
    harness.frame();
    ASSERT_NE(game.bitmapData, nullptr);
    EXPECT_EQ(game.bitmapData->width, 256);
    EXPECT_EQ(game.bitmapData->height, 256);
    harness.press("gameOverDialog.fbBtn");
    harness.press("gameOverDialog.twitBtn");
    ASSERT_EQ(harness.shareSheet.opened.size(), 3u);
    EXPECT_EQ(harness.shareSheet.opened[1].image, game.bitmapData);
    EXPECT_EQ(harness.shareSheet.opened[2].image, game.bitmapData);
}

// What one scripted game leaves behind, to compare two runs of it.
struct PlayedGame {
    std::vector<std::string> sounds;
    std::vector<std::string> traces;
    double coin = 0;
    double highCoin = 0;
    double duckY = 0;
    std::vector<ShareRequest> shares;
    std::vector<std::string> warnings;
};

// Plays a fixed script in its own harness: start, one flap, a wall hit, three gates, the game
// over, the settled picture load and one press of each share button.
PlayedGame playScriptedGame(HarnessOptions options) {
    GameHarness harness(std::move(options));
    harness.startPlaying();
    harness.tap(); // a flap
    harness.hitWall();
    harness.passGates(3);
    harness.playUntilGameOver();
    harness.settleBackgroundWork();
    harness.seconds(1);
    harness.press("gameOverDialog.fbBtn");
    harness.press("gameOverDialog.twitBtn");
    MainTimeline& game = harness.game();
    // The picture is present exactly when no warning was given, which ties each warning to the
    // picture load.
    EXPECT_EQ(game.bitmapData != nullptr, harness.warnings.empty());
    return {harness.sounds.played,     harness.traces,  game.coin, game.highCoin, game.player->y,
            harness.shareSheet.opened, harness.warnings};
}

TEST(Sharing, WithoutAReadablePictureEveryShareGoesWithoutOneAndPlayIsUnchanged) {
    // The real picture is read so that a copy cut to half its length can be made.
    const std::string realPicture = readText(GameHarness::realAssets() / "duck.png");
    // A PNG that claims 100000 x 100000 pixels and holds a few bytes of them.
    const unsigned char hugeHeader[] = {
        0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52, 0x00,
        0x01, 0x86, 0xa0, 0x00, 0x01, 0x86, 0xa0, 0x08, 0x06, 0x00, 0x00, 0x00, 0xa8, 0x52, 0x0b, 0xc8, 0x00,
        0x00, 0x00, 0x0b, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9c, 0x63, 0x60, 0x40, 0x05, 0x00, 0x00, 0x10, 0x00,
        0x01, 0x39, 0xbd, 0x8f, 0x65, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};
    struct Case {
        const char* what;
        std::optional<std::string> picture;
    };
    // Five ways the picture can be unusable: absent, empty, not image data, truncated, or claiming
    // dimensions too large to hold.
    const Case cases[] = {
        {"missing", std::nullopt},
        {"empty", ""},
        {"not a picture", "duck"},
        {"cut short", realPicture.substr(0, realPicture.size() / 2)},
        {"too large to hold", std::string(std::begin(hugeHeader), std::end(hugeHeader))},
    };
    const PlayedGame withPicture = playScriptedGame({});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TemporaryFolder doctored;
        // Each case works on a full copy of the assets in which only duck.png is removed or
        // replaced.
        fs::copy(GameHarness::realAssets(), doctored.path(), fs::copy_options::recursive);
        fs::remove(doctored.path() / "duck.png");
        if (c.picture) writeText(doctored.path() / "duck.png", *c.picture);
        HarnessOptions options;
        options.assets = doctored.path();

        const PlayedGame without = playScriptedGame(options);
        // The only warning names the picture, and the run is compared field by field with the run
        // that had it.
        ASSERT_EQ(without.warnings.size(), 1u);
        EXPECT_NE(without.warnings[0].find("duck.png"), std::string::npos);
        EXPECT_EQ(without.sounds, withPicture.sounds);
        EXPECT_EQ(without.traces, withPicture.traces);
        // The three passed gates give a coin of 3.
        EXPECT_EQ(without.coin, 3);
        EXPECT_EQ(without.coin, withPicture.coin);
        EXPECT_EQ(without.highCoin, withPicture.highCoin);
        EXPECT_EQ(without.duckY, withPicture.duckY);
        ASSERT_EQ(services(without.shares), services(withPicture.shares));
        for (std::size_t n = 0; n < without.shares.size(); ++n) {
            EXPECT_EQ(without.shares[n].message, withPicture.shares[n].message);
            // Every share still opens with the same message, carrying the picture only in the run
            // that could load it.
            EXPECT_NE(withPicture.shares[n].image, nullptr);
            EXPECT_EQ(without.shares[n].image, nullptr);
        }
    }
}

TEST(Sharing, AServiceThatIsNotAvailableDoesNothingAndNoOtherIsTried) {
    struct Case {
        bool facebook;
        bool twitter;
        std::vector<std::string> opened;
    };
    const Case cases[] = {
        {true, true, {"FACEBOOK", "TWITTER"}},
        {false, true, {"TWITTER"}},
        {true, false, {"FACEBOOK"}},
        {false, false, {}},
    };
    // A press on an unavailable service opens nothing and falls back to no other service, plays no
    // sound and gives no warning.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "facebook " << c.facebook << ", twitter " << c.twitter);
        GameHarness harness;
        harness.playOneGame(1);
        harness.seconds(1);
        // Availability is set after the game ends, just before the presses.
        harness.shareSheet.facebook = c.facebook;
        harness.shareSheet.twitter = c.twitter;
        const auto sounds = harness.sounds.played;
        harness.press("gameOverDialog.fbBtn");
        harness.press("gameOverDialog.twitBtn");
        EXPECT_EQ(services(harness.shareSheet.opened), c.opened);
        EXPECT_EQ(harness.sounds.played, sounds);
        EXPECT_TRUE(harness.warnings.empty());

        // Asked again at every press.
        harness.shareSheet.facebook = true;
        // Availability is checked again at each press, so once facebook is made available its next
        // press opens a sheet.
        harness.press("gameOverDialog.fbBtn");
        EXPECT_EQ(harness.shareSheet.opened.back().service, "FACEBOOK");
    }
}

// The picture load is settled first, so both presses attach the same image along with the same
// service, message and link.
TEST(Sharing, TwoPressesOpenTwoSheetsWithTheSameShare) {
    GameHarness harness;
    harness.playOneGame(4);
    harness.settleBackgroundWork();
    harness.seconds(1);
    harness.press("gameOverDialog.twitBtn");
    harness.press("gameOverDialog.twitBtn");
    const auto& opened = harness.shareSheet.opened;
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[1].service, opened[0].service);
    EXPECT_EQ(opened[1].message, opened[0].message);
    EXPECT_EQ(opened[1].image, opened[0].image);
    EXPECT_EQ(opened[1].link, opened[0].link);
}

// After a game over, the share presses open their sheets but act on nothing else. The tap count
// stays 0, no sound plays, and the crashed duck keeps its y and zero speed.
TEST(Sharing, ASharePressIsATapTooThatDoesNothingWhileTheDuckLiesCrashed) {
    GameHarness harness;
    MainTimeline& game = harness.game();
    harness.playOneGame(3);
    harness.seconds(1);
    const auto sounds = harness.sounds.played;
    const double duckY = game.player->y;
    harness.press("gameOverDialog.fbBtn");
    harness.press("gameOverDialog.twitBtn");
    EXPECT_EQ(harness.shareSheet.opened.size(), 2u);
    EXPECT_EQ(game.tapDone, 0);
    EXPECT_EQ(harness.sounds.played, sounds);
    EXPECT_EQ(game.player->y, duckY);
    EXPECT_EQ(game.player->prop("speedY"), 0);
    EXPECT_FALSE(game.instruction->visible);

    // While the dialog leaves after a restart, the same press is an instruction tap.
    harness.press("gameOverDialog.restart");
    // After the restart has set the tap count to 1, this press is the start tap: the count reaches
    // 2 and the first row starts moving. The message now carries 0, the coin the restart reset,
    // rather than the ended game's 3.
    harness.press("gameOverDialog.twitBtn");
    EXPECT_EQ(harness.shareSheet.opened.back().message,
              "OMG! I scored 0 on Skimora #skimora. How well can you do?");
    EXPECT_EQ(game.tapDone, 2);
    EXPECT_FALSE(game.instruction->visible);
    EXPECT_TRUE(harness.runtime().tweens().isTweening(game.walls1));
}

} // namespace
