#pragma once

#include "tests/game/support/GameHarness.h"
#include "tests/game/support/WallLayout.h"

#include <gtest/gtest.h>

// A game in play whose wall cycle is stopped with both rows out of the way, and the duck at rest at its
// start: each test then places the duck and the columns for the one frame it looks at.
class PlayWithHeldWalls : public ::testing::Test {
  protected:
    void SetUp() override {
        harness.startPlaying();
        walls.clearRows();
        restDuck(400);
    }

    // The duck at stage y `y` with no speed; the next frame moves it 0.8 px down.
    void restDuck(double y) {
        game.player->y = y;
        game.player->prop("speedY") = 0;
    }

    GameHarness harness;
    WallLayout walls{harness};
    MainTimeline& game = harness.game();
};
