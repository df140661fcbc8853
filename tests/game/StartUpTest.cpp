/*
 * Checks the game's state in three steps of start-up: a bare MainTimeline before any frame, the
 * harness as built, and the best score read from the store file. Construction alone sets no number
 * and opens or binds nothing. The harness brings the first game to its title, with the score, the
 * wall heights, gravity, the duck's impulse and the store file set. Only the title's buttons
 * listen for presses, so taps before Play reach no handler.
 */
#include "runtime/display/Stage.h"
#include "runtime/events/MouseEvent.h"
#include "tests/game/support/GameHarness.h"
#include "tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Builds the hat's path by appending ".duck.hat" to the given duck's path, then reads that
// object's visibility.
bool hatShown(GameHarness& harness, const std::string& duckPath) {
    return harness.find(duckPath + ".duck.hat").visible;
}

TEST(StartUp, ConstructionLeavesEveryNumberNaNAndNothingOpenOrBound) {
    // Built without a harness or stage, so no frame has run and every number keeps its NaN start.
    MainTimeline game;
    for (double number : {game.randY, game.i, game.coin, game.highCoin, game.coinTemp, game.tapDone})
        EXPECT_TRUE(std::isnan(number));
    EXPECT_FALSE(game.hat);
    EXPECT_FALSE(game.invincible);
    EXPECT_FALSE(game.hitMe);
    EXPECT_EQ(game.so, nullptr);
    EXPECT_FALSE(game.gravity.has_value());
    EXPECT_TRUE(game.heights.empty());
    EXPECT_EQ(game.player, nullptr);
    EXPECT_EQ(game.snd, nullptr);
    EXPECT_EQ(game.loader, nullptr);
    EXPECT_EQ(game.bitmapData, nullptr);
    EXPECT_FALSE(game.startOrientation.has_value());
}

TEST(StartUp, TheFirstFrameGivesTheFirstGameItsStateAndShowsTheTitle) {
    GameHarness harness;
    MainTimeline& game = harness.game();

    EXPECT_EQ(game.coin, 0);
    EXPECT_EQ(game.coinText->text, "0");
    // Six heights from -400 to -900 in steps of 100.
    EXPECT_EQ(game.heights, (std::vector<double>{-400, -500, -600, -700, -800, -900}));
    EXPECT_EQ(game.highCoin, 0);
    EXPECT_TRUE(game.hat);
    EXPECT_FALSE(game.invincible);
    EXPECT_FALSE(game.hitMe);
    EXPECT_EQ(game.gravity, 0.8);
    EXPECT_EQ(game.player->prop("speedY"), 0);
    EXPECT_EQ(game.player->prop("impulsion"), 14.5);
    EXPECT_EQ(game.tapDone, 0);
    // Nothing reads these before the wall cycle, the wall scan or the hat loss writes them.
    EXPECT_TRUE(std::isnan(game.randY));
    EXPECT_TRUE(std::isnan(game.i));
    EXPECT_TRUE(std::isnan(game.coinTemp));
    // Asserted rather than expected, so the next line never calls file() on a null store.
    ASSERT_NE(game.so, nullptr);
    EXPECT_EQ(game.so->file().filename(), "quorvane.json");
    EXPECT_NE(game.loader, nullptr);
    EXPECT_EQ(game.startOrientation, "default");

    // Only the playing duck wears the hat; the title duck stays bare even while it crosses.
    EXPECT_FALSE(hatShown(harness, "myTitle.duck2"));
    EXPECT_TRUE(hatShown(harness, "player"));
    EXPECT_FALSE(harness.find("walls1.wallVert4.gate").visible);
    EXPECT_FALSE(game.flashMe->visible);
    EXPECT_TRUE(harness.runtime().tweens().isTweening(&harness.find("myTitle.duck2")));
    for (const char* button :
         {"myTitle.playBtn", "gameOverDialog.restart", "gameOverDialog.twitBtn", "gameOverDialog.fbBtn"}) {
        EXPECT_TRUE(harness.find(button).hasEventListener(MouseEvent::MOUSE_DOWN)) << button;
    }
    // Taps and the frame loop wait for Play and the start tap.
    EXPECT_FALSE(harness.stage().hasEventListener(MouseEvent::MOUSE_DOWN));
    EXPECT_FALSE(harness.stage().hasEventListener(Event::ENTER_FRAME));
    EXPECT_FALSE(harness.runtime().tweens().isTweening(game.walls1));
}

// `name` becomes the test's suffix, an empty `fileText` means no store file is written, and
// `highCoin` is the best score expected.
struct SavedBest {
    const char* name;
    std::string fileText;
    double highCoin;
};

class SavedBestScore : public ::testing::TestWithParam<SavedBest> {};

TEST_P(SavedBestScore, IsReadAtStartUpWhileTheScoreShowsZero) {
    TemporaryFolder store;
    if (!GetParam().fileText.empty()) writeText(store.path() / "quorvane.json", GetParam().fileText);
    HarnessOptions options;
    options.storeFolder = store.path();
    GameHarness harness(options);
    // The harness reads the file from the folder given in the options.
    EXPECT_EQ(harness.game().highCoin, GetParam().highCoin);
    EXPECT_EQ(harness.game().coinText->text, "0");
    // Even an unusable saved value leaves no warning.
    EXPECT_TRUE(harness.warnings.empty());
}

// Only a number or a text holding a number gives a best score; a missing file, a missing key,
// null, NaN and a list all read as 0.
INSTANTIATE_TEST_SUITE_P(
    StartUp, SavedBestScore,
    ::testing::Values(SavedBest{"FirstRun", "", 0}, SavedBest{"EmptyRecord", "{}", 0},
                      SavedBest{"SavedNull", R"({"highCoin": null})", 0},
                      SavedBest{"SavedNumber", R"({"highCoin": 7})", 7},
                      SavedBest{"SavedNumericText", R"({"highCoin": "7"})", 7},
                      // Without a numeric reading the value would stick as a best score no game beats.
                      SavedBest{"SavedTextWithoutNumber", R"({"highCoin": "seven"})", 0},
                      SavedBest{"SavedNaN", R"({"highCoin": {"$number": "NaN"}})", 0},
                      SavedBest{"SavedList", R"({"highCoin": [1, 2]})", 0}),
    [](const auto& info) { return info.param.name; });

TEST(StartUp, ATapBeforePlayReachesNoHandler) {
    GameHarness harness;
    MainTimeline& game = harness.game();
    harness.tap();
    // A press in the top corner of the stage, away from the Play button.
    harness.pressAt(600, 20);
    harness.frame();

    EXPECT_EQ(game.tapDone, 0);
    EXPECT_FALSE(game.instruction->visible);
    EXPECT_TRUE(harness.sounds.played.empty());
    EXPECT_FALSE(harness.runtime().tweens().isTweening(game.walls1));
    EXPECT_FALSE(harness.runtime().tweens().isTweening(game.player));
    // The duck keeps its start height and the title has not moved, so nothing ran.
    EXPECT_EQ(game.player->y, 400);
    EXPECT_EQ(game.myTitle->y, 0);
}

} // namespace
