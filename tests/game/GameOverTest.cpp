#include "runtime/lang/NumberText.h"
#include "runtime/tween/Ease.h"
#include "tests/game/support/GameHarness.h"
#include "tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <optional>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

HarnessOptions storeIn(const fs::path& storeFolder) {
    HarnessOptions options;
    options.storeFolder = storeFolder;
    return options;
}

// A save-store folder that outlives the runs of the game played on it, as the player's disk does.
class GameOverTest : public testing::Test {
  protected:
    fs::path storeFile() const { return folder.path() / "quorvane.json"; }
    static json savedRecord(const fs::path& file) { return json::parse(readText(file)); }
    json savedRecord() const { return savedRecord(storeFile()); }
    HarnessOptions onDisk() const { return storeIn(folder.path()); }

    TemporaryFolder folder;
};

void expectDialog(MainTimeline& game, const std::string& score, const std::string& best) {
    EXPECT_EQ(game.gameOverDialog->child<TextField>("scoreText")->text, score);
    EXPECT_EQ(game.gameOverDialog->child<TextField>("highScoreText")->text, best);
}

TEST_F(GameOverTest, TheBestScoreRisesOnlyWhenReachedAndIsSavedAtEveryGameOver) {
    struct Case {
        const char* what;
        std::optional<double> savedBest;
        int score;
        double best;
    };
    const Case cases[] = {
        {"the first game of the first run", std::nullopt, 0, 0},
        {"a score equal to the best", 4, 4, 4},
        {"a score below the best", 7, 3, 7},
        {"a new best", 2, 5, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(storeFile());
        if (c.savedBest) writeText(storeFile(), json({{"highCoin", *c.savedBest}}).dump());
        GameHarness harness(onDisk());
        MainTimeline& game = harness.game();
        EXPECT_EQ(game.highCoin, c.savedBest.value_or(0));
        // Read once at start-up; gone, so that only a save at the game over brings it back.
        fs::remove(storeFile());

        harness.playOneGame(c.score);
        EXPECT_EQ(game.coin, c.score);
        EXPECT_EQ(game.highCoin, c.best);
        expectDialog(game, std::to_string(c.score), numberToString(c.best));
        EXPECT_FALSE(game.flashMe->visible);
        EXPECT_EQ(savedRecord(), json({{"highCoin", c.best}}));
        EXPECT_TRUE(savedRecord()["highCoin"].is_number());

        harness.seconds(0.8);
        EXPECT_EQ(game.gameOverDialog->y, 300);
        EXPECT_EQ(count(harness.sounds.played, "death.mp3"), 1);
        EXPECT_TRUE(harness.warnings.empty());
    }
}

TEST_F(GameOverTest, ANewBestIsWhatTheNextRunStartsWith) {
    {
        GameHarness firstRun(onDisk());
        firstRun.playOneGame(3);
    }
    GameHarness nextRun(onDisk());
    MainTimeline& game = nextRun.game();
    EXPECT_EQ(game.highCoin, 3);
    EXPECT_EQ(game.coinText->text, "0");

    nextRun.playOneGame(1);
    expectDialog(game, "1", "3");
    EXPECT_EQ(savedRecord(), json({{"highCoin", 3}}));
}

TEST_F(GameOverTest, ABestSavedByAnotherProgramMeanwhileIsKeptAndShown) {
    GameHarness harness(onDisk());
    MainTimeline& game = harness.game();
    ASSERT_EQ(game.highCoin, 0);
    // Another program on the same store ends a game with 7 while this one plays.
    writeText(storeFile(), json({{"highCoin", 7}}).dump());

    harness.playOneGame(0);
    EXPECT_EQ(savedRecord(), json({{"highCoin", 7}}));
    EXPECT_EQ(game.highCoin, 7);
    expectDialog(game, "0", "7");

    // This program's own best still wins over a lower one on disk.
    writeText(storeFile(), json({{"highCoin", 2}}).dump());
    harness.playOneGame(1);
    EXPECT_EQ(savedRecord(), json({{"highCoin", 7}}));
    expectDialog(game, "1", "7");
    EXPECT_TRUE(harness.warnings.empty());
}

TEST_F(GameOverTest, StartUpReadsWhateverWasSavedAndTheNextGameOverSavesANumber) {
    struct Case {
        const char* what;
        std::string file;
        double bestAtStartUp;
        int warnings;
    };
    const Case cases[] = {
        {"a record without the key", "{}", 0, 0},
        {"a saved null", R"({"highCoin": null})", 0, 0},
        {"a saved number", R"({"highCoin": 7})", 7, 0},
        {"a text with a number in it", R"({"highCoin": " 12 "})", 12, 0},
        {"a Boolean", R"({"highCoin": true})", 1, 0},
        // Read as NaN, a best score that no game could beat; counted as no saved value instead.
        {"a text without a number", R"({"highCoin": "lots"})", 0, 0},
        {"a saved NaN", R"({"highCoin": {"$number": "NaN"}})", 0, 0},
        {"a list", R"({"highCoin": [1, 2]})", 0, 0},
        {"a damaged file", R"({"highCoin": 3)", 0, 1},
        {"a number too large for a double", R"({"highCoin": 1e400})", 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(folder.path() / "quorvane.json.bad");
        writeText(storeFile(), c.file);
        GameHarness harness(onDisk());
        MainTimeline& game = harness.game();
        EXPECT_EQ(game.highCoin, c.bestAtStartUp);
        EXPECT_EQ(static_cast<int>(harness.warnings.size()), c.warnings);

        harness.playOneGame(2);
        const double best = std::max(c.bestAtStartUp, 2.0);
        expectDialog(game, "2", numberToString(best));
        EXPECT_EQ(savedRecord(), json({{"highCoin", best}}));
    }
}

TEST_F(GameOverTest, AGameOverDuringTheRestartSlideOutSlidesInFromWhereTheDialogIs) {
    GameHarness harness;
    MainTimeline& game = harness.game();
    harness.playOneGame(0);
    harness.restart();
    harness.tap();
    // Just above the floor, so that the first frame of play crashes while the dialog is still leaving.
    game.player->y = 830;
    harness.tap();
    ASSERT_TRUE(game.hitMe);
    harness.playUntilGameOver(0.5);

    const double from = game.gameOverDialog->y;
    EXPECT_GT(from, 100);
    EXPECT_LT(from, 300); // Back.easeIn first draws the dialog up before it leaves
    harness.expectSlideY(*game.gameOverDialog, from, 300, Back::easeOut, 0.75);
}

TEST_F(GameOverTest, TwoCrashesInOneFrameEndTheGameOnceWhenTheLaterFallEnds) {
    GameHarness harness;
    MainTimeline& game = harness.game();
    harness.startPlaying();
    harness.hitWall();
    harness.passGates(2);
    harness.tap(); // the flap that ends the harmless time: no hat from here on
    ASSERT_FALSE(game.hat);
    // Just above the floor, so that the frame that meets the wall meets the floor too.
    game.player->y = 830;
    harness.hitWall();
    ASSERT_TRUE(game.hitMe);
    EXPECT_EQ(harness.traces, std::vector<std::string>{"wallVert1"});
    const double crashed = harness.now();

    harness.playUntilGameOver();
    EXPECT_NEAR(harness.now() - crashed, 0.5, 1.5 / 60); // the wall's fall, not the floor's 0.1 s
    harness.seconds(2);
    EXPECT_EQ(count(harness.sounds.played, "death.mp3"), 1);
    expectDialog(game, "2", "2");
}

TEST_F(GameOverTest, ASaveThatFailsKeepsTheBestInPlayAndSavesItAtTheNextGameOver) {
    const fs::path saves = folder.path() / "saves";
    const fs::path aside = folder.path() / "saves-aside";
    GameHarness harness(storeIn(saves));
    MainTimeline& game = harness.game();
    harness.playOneGame(2);
    const std::string oldFile = readText(saves / "quorvane.json");

    // A file where the folder belongs: the folder cannot be made, so nothing can be written.
    fs::rename(saves, aside);
    writeText(saves, "not a folder");
    harness.playOneGame(5);
    EXPECT_EQ(harness.warnings.size(), 1u);
    EXPECT_EQ(game.highCoin, 5);
    expectDialog(game, "5", "5");

    fs::remove(saves);
    fs::rename(aside, saves);
    EXPECT_EQ(readText(saves / "quorvane.json"), oldFile);
    harness.playOneGame(1);
    expectDialog(game, "1", "5");
    EXPECT_EQ(savedRecord(saves / "quorvane.json"), json({{"highCoin", 5}}));
}

} // namespace
