/*
 * Plays fifty games in one harness whose store folder is a temporary folder, then opens a second
 * harness on the same folder. After each game the test checks the button, death and flap sound
 * counts, the dialog's score texts, the stored high score, the stage listener count and the two
 * share requests. A sound, listener or share added twice in any game therefore shows up in that
 * game's check. The last check shows the best score surviving into the next run.
 */
#include "runtime/share/ShareExtension.h"
#include "tests/game/support/GameHarness.h"
#include "tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>

namespace {

// Fifty games in one run, each with its own score and flaps, each followed by both shares.
TEST(ManyGames, EveryGameEndsOnceEveryButtonActsOnceAndTheStoreKeepsTheBest) {
    TemporaryFolder folder;
    HarnessOptions options;
    options.storeFolder = folder.path();
    constexpr int games = 50;
    int best = 0;
    int flaps = 0;
    {
        GameHarness harness(options);
        MainTimeline& game = harness.game();
        std::size_t stageListeners = 0;
        for (int played = 0; played < games; ++played) {
            SCOPED_TRACE("game " + std::to_string(played + 1));
            // Scores run 0, 7, 2, 9, 4, 11, 6, 1, 8, 3, 10, 5 and then repeat. Because 7 and 12
            // share no factor, all twelve values appear, and game six's 11 is the best.
            const int score = played * 7 % 12;
            if (played == 0) {
                harness.press("myTitle.playBtn");
            } else {
                harness.press("gameOverDialog.restart");
            }
            EXPECT_EQ(count(harness.sounds.played, "button.mp3"), played + 1);
            // The first tap hides the instructions and the second starts play without flapping, so
            // only the played % 3 extra taps count as flaps.
            harness.tap();
            harness.tap();
            for (int flap = 0; flap < played % 3; ++flap, ++flaps)
                harness.tap();
            harness.passGates(score);
            harness.playUntilGameOver();
            best = std::max(best, score);

            harness.seconds(1);
            EXPECT_EQ(count(harness.sounds.played, "death.mp3"), played + 1);
            EXPECT_EQ(count(harness.sounds.played, "flap.mp3"), flaps);
            EXPECT_EQ(game.gameOverDialog->child<TextField>("scoreText")->text, std::to_string(score));
            EXPECT_EQ(game.gameOverDialog->child<TextField>("highScoreText")->text, std::to_string(best));
            EXPECT_EQ(nlohmann::json::parse(readText(folder.path() / "quorvane.json"))["highCoin"], best);
            // The count after the first game is the baseline, and no later game may add a stage
            // listener.
            if (played == 0) stageListeners = harness.stage().listenerCount();
            EXPECT_EQ(harness.stage().listenerCount(), stageListeners);

            harness.press("gameOverDialog.fbBtn");
            harness.press("gameOverDialog.twitBtn");
            const auto& opened = harness.shareSheet.opened;
            ASSERT_EQ(opened.size(), 2u * (played + 1));
            EXPECT_EQ(opened[opened.size() - 2].service, ShareExtension::FACEBOOK);
            EXPECT_EQ(opened.back().service, ShareExtension::TWITTER);
            // The spaces around the score stop a score of 1 from matching inside 11.
            EXPECT_NE(opened.back().message.find(" " + std::to_string(score) + " "), std::string::npos);
        }
        EXPECT_EQ(best, 11);
    }
    // The first harness is destroyed at the closing brace, before the next run opens the same
    // store folder.
    GameHarness nextRun(options);
    EXPECT_EQ(nextRun.game().highCoin, best);
}

} // namespace
