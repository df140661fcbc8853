#pragma once

#include "tests/game/support/GameHarness.h"

// Puts the game in Hat lost, as a wall hit at the current score leaves it: hatless, half transparent,
// harmless walls.
inline void enterHatLost(GameHarness& harness) {
    MainTimeline& game = harness.game();
    game.invincible = true;
    game.player->alpha = 0.5;
    harness.find("player.duck.hat").visible = false;
    game.coinTemp = game.coin;
}

// Puts the game in No hat, as the flap that ends the harmless period leaves it: hatless, opaque, and the
// next wall crashes the duck.
inline void enterNoHat(GameHarness& harness) {
    MainTimeline& game = harness.game();
    game.hat = false;
    game.invincible = false;
    game.player->alpha = 1;
    harness.find("player.duck.hat").visible = false;
}
