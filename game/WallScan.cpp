/*
 * Tests the player against every wall column: a hit crashes a player without the hat, or else
 * takes the hat off and makes the player invincible, and passing a visible gate scores one coin.
 */
#include "game/MainTimeline.h"

#include "runtime/lang/NumberText.h"

void MainTimeline::wallScan() {
    // All eight columns, even after a crash in this frame: gates touched still score.
    i = 1;
    double j = 1;
    do {
        MovieClip* row = child<MovieClip>("walls" + numberToString(i));
        for (; j <= 4; j += 1)
            scanColumn(column(row, j));
        i += 1;
        j = 1;
    } while (i <= 2);
}

void MainTimeline::scanColumn(MovieClip* wallColumn) {
    const DisplayObject* hitSquare = player->child<DisplayObject>("hitSquare");
    const bool hit = hitSquare->hitTestObject(*wallColumn->child<DisplayObject>("wallUp")) ||
                     hitSquare->hitTestObject(*wallColumn->child<DisplayObject>("wallDown"));
    if (hit) {
        if (!hat) {
            crash(wallColumn);
        } else if (!invincible) {
            playSound("smack.mp3");
            playerHat()->visible = false;
            player->alpha = 0.5;
            invincible = true;
            // Kept so that invinciblePlay can end invincibility two coins after the hit.
            coinTemp = coin;
        }
    }
    DisplayObject* gate = wallColumn->child<DisplayObject>("gate");
    if (player->hitTestObject(*gate) && gate->visible) {
        // Hidden so that a gate scores once, until the wall cycle shows it again.
        gate->visible = false;
        coin += 1;
        coinText->text = numberToString(coin);
        playSound("coin.mp3");
    }
}

void MainTimeline::invinciblePlay(Event*) {
    // Example: a hit at 5 coins sets coinTemp to 5; at 7 coins the next flap ends invincibility,
    // and with hat now false the next wall hit crashes.
    if (invincible && coin >= coinTemp + 2) {
        hat = false;
        player->alpha = 1;
        invincible = false;
    }
}
