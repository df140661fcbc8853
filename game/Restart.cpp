/*
 * Puts the round back at its start after a game over: hat on, player upright and solid, walls off
 * to the right, coins at zero and the instruction showing, as the game-over dialog slides away.
 */
#include "game/MainTimeline.h"

#include "runtime/lang/NumberText.h"
#include "runtime/tween/TweenLite.h"

void MainTimeline::startMe(Event*) {
    playSound("button.mp3");
    hat = true;
    playerHat()->visible = true;
    player->alpha = 1;
    invincible = false;
    TweenLite::to(gameOverDialog, 0.75, {.y = 1230, .ease = Back::easeIn});
    player->rotation = 0;
    hitMe = false;
    player->y = 400;
    walls1->x = 1000;
    walls2->x = 1000;
    coinTemp = 0;
    coin = 0;
    coinText->text = numberToString(coin);
    walls1->child<MovieClip>("wallVert1")->child<DisplayObject>("gate")->visible = true;
    instruction->visible = true;
    tapDone = 0;
}
