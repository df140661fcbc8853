#include "game/MainTimeline.h"

#include "runtime/display/Stage.h"
#include "runtime/lang/Log.h"
#include "runtime/tween/TweenLite.h"

// A null column is the floor.
void MainTimeline::crash(const MovieClip* hitColumn) {
    if (hitColumn) trace(hitColumn->name);
    hitMe = true;
    playSound("smack.mp3");
    flashMe->visible = true;
    flashMe->gotoAndPlay(2);
    TweenLite::killTweensOf(walls1);
    TweenLite::killTweensOf(walls2);
    stage()->removeEventListener(Event::ENTER_FRAME, this, &MainTimeline::enterframe);
    player->prop("speedY") = 0;
    // A later crash in the same frame replaces this fall, so gameOver runs once.
    TweenLite::to(player, hitColumn ? 0.5 : 0.1,
                  {.y = 811, .rotation = 90, .ease = Expo::easeIn, .onComplete = [this] { gameOver(); }});
}
