/*
 * Checks restarting after a game over. The first test ends games in three hat states and moves the
 * rows and first gate to where a later game would leave them. It snapshots with leftAlone what a
 * restart must not touch, presses restart, and compares the reset fields and the untouched
 * snapshot. The RestartAfterAGame fixture plays one scoreless game. Its tests time the two wall
 * rows' legs after a restart and check presses made while the dialog slides in or out.
 */
#include "runtime/lang/NumberText.h"
#include "runtime/tween/Ease.h"
#include "tests/game/support/GameHarness.h"
#include "tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>

namespace {

// Finds the gate of one column through the names walls<row> and wallVert<column>.
DisplayObject* gate(MainTimeline& game, int row, int column) {
    return game.child<MovieClip>("walls" + std::to_string(row))
        ->child<MovieClip>("wallVert" + std::to_string(column))
        ->child<DisplayObject>("gate");
}

// Everything the restart leaves as the last game left it, by name, as text.
std::map<std::string, std::string> leftAlone(GameHarness& harness) {
    MainTimeline& game = harness.game();
    std::map<std::string, std::string> values;
    // Numbers are stored as text through numberToString, so the whole map compares with a single
    // ==.
    const auto number = [&](const std::string& name, double value) { values[name] = numberToString(value); };
    number("player.speedY", game.player->prop("speedY"));
    number("player.impulsion", game.player->prop("impulsion"));
    number("player.x", game.player->x);
    number("gravity", *game.gravity);
    number("highCoin", game.highCoin);
    number("randY", game.randY);
    number("i", game.i);
    number("myTitle.y", game.myTitle->y);
    for (int row = 1; row <= 2; ++row) {
        for (int column = 1; column <= 4; ++column) {
            const std::string name = "walls" + std::to_string(row) + ".wallVert" + std::to_string(column);
            // A column's y is read through its gate's parent, which is the column clip.
            number(name + ".y", gate(game, row, column)->parent()->y);
            // Row 1 column 1's gate is left out because the test hides it before the snapshot and
            // expects the restart to show it again.
            if (row != 1 || column != 1)
                values[name + ".gate"] = gate(game, row, column)->visible ? "shown" : "hidden";
        }
    }
    values["flashMe"] = game.flashMe->visible ? "shown" : "hidden";
    values["scoreText"] = game.gameOverDialog->child<TextField>("scoreText")->text;
    values["highScoreText"] = game.gameOverDialog->child<TextField>("highScoreText")->text;
    values["store"] = readText(harness.storeFolder() / "quorvane.json");
    // The frame listener and the listener count are part of the snapshot, so a restart that adds
    // or drops a listener shows as a difference.
    values["frame listener"] = harness.stage().hasEventListener(Event::ENTER_FRAME) ? "yes" : "no";
    number("stage listeners", static_cast<double>(harness.stage().listenerCount()));
    return values;
}

TEST(Restart, AGameEndedInAnyHatStateRestartsAsAFreshGame) {
    struct Ending {
        const char* hatState;
        std::function<void(GameHarness&)> play;
        bool hat;
        bool invincible;
        double alpha;
    };
    // Each ending records the hat, invincible and alpha values the game must hold before the
    // restart.
    const Ending endings[] = {
        {"Hat on",
         [](GameHarness& h) {
             h.startPlaying();
             h.passGates(2);
             h.playUntilGameOver();
         },
         true, false, 1},
        // Only the floor can end a game in this state.
        {"Hat lost",
         [](GameHarness& h) {
             h.startPlaying();
             h.hitWall();
             h.passGates(1);
             h.playUntilGameOver();
         },
         true, true, 0.5},
        // Two gates after the hat loss, then the flap that ends the harmless time, then a wall.
        {"No hat",
         [](GameHarness& h) {
             h.startPlaying();
             h.hitWall();
             h.passGates(2);
             h.tap();
             h.hitWall();
             h.playUntilGameOver();
         },
         false, false, 1},
    };
    for (const Ending& ending : endings) {
        SCOPED_TRACE(ending.hatState);
        GameHarness harness;
        MainTimeline& game = harness.game();
        ending.play(harness);
        DisplayObject* hatClip = game.player->child<MovieClip>("duck")->child<DisplayObject>("hat");
        ASSERT_EQ(game.hat, ending.hat);
        ASSERT_EQ(game.invincible, ending.invincible);
        // The hat clip shows only while the hat is kept and the duck is not invincible.
        ASSERT_EQ(hatClip->visible, ending.hat && !ending.invincible);
        ASSERT_EQ(game.player->alpha, ending.alpha);
        // As a game that ended later would leave them: both rows in view, the first gate scored.
        game.walls1->x = -100;
        game.walls2->x = 400;
        gate(game, 1, 1)->visible = false;
        harness.seconds(1);
        const auto lastGame = leftAlone(harness);
        const int buttonSounds = count(harness.sounds.played, "button.mp3");

        harness.press("gameOverDialog.restart");
        EXPECT_EQ(harness.sounds.played.back(), "button.mp3");
        EXPECT_EQ(count(harness.sounds.played, "button.mp3"), buttonSounds + 1);
        EXPECT_TRUE(game.hat);
        EXPECT_TRUE(hatClip->visible);
        EXPECT_EQ(game.player->alpha, 1);
        EXPECT_FALSE(game.invincible);
        EXPECT_EQ(game.player->rotation, 0);
        EXPECT_FALSE(game.hitMe);
        // A fresh game has the duck at y 400 and both rows waiting at x 1000.
        EXPECT_EQ(game.player->y, 400);
        EXPECT_EQ(game.walls1->x, 1000);
        EXPECT_EQ(game.walls2->x, 1000);
        EXPECT_EQ(game.coinTemp, 0);
        EXPECT_EQ(game.coin, 0);
        EXPECT_EQ(game.coinText->text, "0");
        EXPECT_TRUE(gate(game, 1, 1)->visible);
        EXPECT_TRUE(game.instruction->visible);
        EXPECT_EQ(game.tapDone, 1); // the press went on to the tap handler
        EXPECT_EQ(leftAlone(harness), lastGame);

        harness.seconds(0.4); // the dialog on its way out still shows the last game
        EXPECT_EQ(leftAlone(harness), lastGame);
        EXPECT_EQ(game.coinText->text, "0");
        harness.seconds(0.4);
        // 0.8 s after the press the dialog's 0.75 s slide out has ended at y 1230.
        EXPECT_EQ(game.gameOverDialog->y, 1230);

        // This first tap hides the instructions, and the next one is the start tap.
        harness.tap();
        EXPECT_FALSE(game.instruction->visible);
        const auto soundsBefore = harness.sounds.played;
        harness.tap();
        EXPECT_EQ(harness.sounds.played, soundsBefore); // the start tap does not flap
        EXPECT_EQ(game.player->y, 400.8);               // the crash left no speed behind
        // From a speed of zero, one frame of gravity gives speedY 0.8, which also moves the duck
        // from 400 to 400.8.
        EXPECT_EQ(game.player->prop("speedY"), 0.8);
    }
}

// A game that has just ended, with the dialog on its way in.
class RestartAfterAGame : public testing::Test {
  protected:
    // Every test below starts from a scoreless game that has just ended.
    RestartAfterAGame() { harness.playOneGame(0); }

    GameHarness harness;
    // Bound after harness because members are initialised in declaration order, so the harness
    // exists when game() is called.
    MainTimeline& game = harness.game();
};

TEST_F(RestartAfterAGame, TheRowsWaitAtTheRightUntilTheSecondTapAndTheSecondRowFourSecondsMore) {
    // Two seconds after the restart, the instructions still show and neither row has left x 1000.
    harness.restart();
    harness.seconds(2);
    EXPECT_TRUE(game.instruction->visible);
    EXPECT_EQ(game.walls1->x, 1000);
    EXPECT_EQ(game.walls2->x, 1000);

    harness.tap();
    const double wallsStarted = harness.now();
    EXPECT_EQ(game.tapDone, 2);
    EXPECT_TRUE(harness.runtime().tweens().isTweening(game.walls1));
    // Frames run until the second row starts, with a five-second cap, and the second row holds at
    // 1000 throughout.
    while (!harness.runtime().tweens().isTweening(game.walls2) && harness.now() < wallsStarted + 5) {
        EXPECT_EQ(game.walls2->x, 1000);
        harness.frame();
    }
    // The second row starts 4 s after the start tap, give or take 1.5 frames.
    EXPECT_NEAR(harness.now() - wallsStarted, 4, 1.5 / 60);
    // The first row's leg covers the 1246 pixels from 1000 to -246 in those 4 s, so it ends just
    // as the second row starts.
    EXPECT_EQ(game.walls1->x, -246);
    harness.frame();
    EXPECT_LT(game.walls2->x, 1000);
}

TEST_F(RestartAfterAGame, APressWhileTheDialogSlidesInSendsItBackFromWhereItIs) {
    harness.seconds(0.1);
    const double from = game.gameOverDialog->y;
    // 0.1 s into its slide in, the dialog is still below y 500.
    ASSERT_GT(from, 500);

    harness.press("gameOverDialog.restart");
    // The dialog goes back from its current y, not from its resting place, to 1230 with
    // Back.easeIn over 0.75 s.
    harness.expectSlideY(*game.gameOverDialog, from, 1230, Back::easeIn, 0.75);
}

TEST_F(RestartAfterAGame, ASecondPressWhileTheDialogSlidesOutRestartsAgainAndCountsOneTap) {
    harness.restart();
    harness.seconds(0.2);
    const double from = game.gameOverDialog->y;
    const int buttonSounds = count(harness.sounds.played, "button.mp3");

    // A second restart during the slide out plays one more button sound, sets the tap count back
    // to 1 and leaves the walls stopped.
    harness.press("gameOverDialog.restart");
    EXPECT_EQ(count(harness.sounds.played, "button.mp3"), buttonSounds + 1);
    EXPECT_EQ(game.tapDone, 1);
    EXPECT_TRUE(game.instruction->visible);
    EXPECT_FALSE(harness.runtime().tweens().isTweening(game.walls1));
    harness.expectSlideY(*game.gameOverDialog, from, 1230, Back::easeIn, 0.75);
}

TEST_F(RestartAfterAGame, APressAfterTheWallsStartedAgainLeavesTheirLegRunningUntilTheNextSecondTap) {
    harness.restart();
    harness.tap();
    harness.seconds(0.25);
    // The first row's position 0.25 s into its leg.
    const double legX = game.walls1->x;
    ASSERT_LT(legX, 1000);

    // Afterwards the row sits one frame of the running leg short of legX: 1246 pixels in 4 s at 60
    // frames per second is about 5.19 pixels per frame.
    harness.press("gameOverDialog.restart");
    EXPECT_TRUE(game.instruction->visible);
    EXPECT_EQ(game.tapDone, 1);
    // The reset to 1000 lasted only until the running leg's update in the same frame.
    EXPECT_NEAR(game.walls1->x, legX - 1246.0 / 4 / 60, 1e-6);

    harness.tap();
    const double secondLegStarted = harness.now();
    EXPECT_EQ(game.tapDone, 2);
    while (!harness.runtime().tweens().isTweening(game.walls2) && harness.now() < secondLegStarted + 5)
        harness.frame();
    // The first leg would have ended about 0.27 s earlier; it was replaced, so it never did.
    EXPECT_NEAR(harness.now() - secondLegStarted, 4, 1.5 / 60);
    // The row ends at -246 on the second leg's timing.
    EXPECT_EQ(game.walls1->x, -246);
}

} // namespace
