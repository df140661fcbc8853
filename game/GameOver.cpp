#include "game/MainTimeline.h"

#include "runtime/lang/NumberText.h"
#include "runtime/tween/TweenLite.h"

void MainTimeline::gameOver(Event*) {
    if (coin >= highCoin) highCoin = coin;
    playSound("death.mp3");
    TweenLite::to(gameOverDialog, 0.75, {.y = 300, .ease = Back::easeOut});
    flashMe->visible = false;
    gameOverDialog->child<TextField>("scoreText")->text = numberToString(coin);
    // Another program on the same store may have saved a better score since start-up read it: the store is
    // read again and saved in one turn, so that the best on disk never goes down, and the dialog shows the
    // best known now. A failed write keeps the best score in memory; the next game over writes it again.
    so->update([this](nlohmann::json& data) {
        const double saved = readBestScore(data);
        if (saved > highCoin) highCoin = saved;
        data["highCoin"] = highCoin;
    });
    gameOverDialog->child<TextField>("highScoreText")->text = numberToString(highCoin);
}
