#include "tests/game/support/GameHarness.h"

#include <gtest/gtest.h>

// One whole game on the real movie: Play, the instruction taps, no flap until the floor, the dialog.
TEST(Smoke, AGameWithoutFlapsEndsOnTheFloorAndShowsTheDialog) {
    GameHarness harness;
    harness.startPlaying();
    harness.seconds(5);
    MainTimeline& game = harness.game();
    EXPECT_TRUE(game.hitMe);
    EXPECT_EQ(count(harness.sounds.played, "death.mp3"), 1);
    EXPECT_DOUBLE_EQ(game.gameOverDialog->y, 300);
}
