#include "game/MainTimeline.h"

#include "runtime/display/Stage.h"
#include "runtime/events/MouseEvent.h"
#include "runtime/tween/TweenLite.h"

void MainTimeline::flyDuck(Event*) {
    auto* duck2 = myTitle->child<MovieClip>("duck2");
    duck2->x = -100;
    TweenLite::to(duck2, 5, {.x = 820, .ease = Linear::easeNone, .onComplete = [this] { flyDuck(); }});
}

void MainTimeline::playGame(Event*) {
    playSound("button.mp3");
    auto* duck2 = myTitle->child<MovieClip>("duck2");
    TweenLite::killTweensOf(duck2);
    duck2->x = -100;
    TweenLite::to(myTitle, 0.75, {.y = 1300, .ease = Back::easeIn});
    instruction->visible = true;
    // Registered while this press is still on its way to the stage, so it counts as the first tap.
    stage()->addEventListener(MouseEvent::MOUSE_DOWN, this, &MainTimeline::space);
}
