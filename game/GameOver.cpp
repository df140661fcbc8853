#include "game/MainTimeline.h"

#include "runtime/lang/NumberText.h"
#include "runtime/tween/TweenLite.h"

void MainTimeline::gameOver(Event*) {
    if (coin >= highCoin) highCoin = coin;
    playSound("death.mp3");
    TweenLite::to(gameOverDialog, 0.75, {.y = 300, .ease = Back::easeOut});
    flashMe->visible = false;
    gameOverDialog->child<TextField>("scoreText")->text = numberToString(coin);
    gameOverDialog->child<TextField>("highScoreText")->text = numberToString(highCoin);
    so->data["highCoin"] = highCoin;
    // A failed write keeps the best score in memory; the next game over writes it again.
    so->flush();
}
