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
    // Only the first press shows the instructions: a later one, after the second instruction tap had ended
    // them, would show them again with the tap counter past the count that ends them, and no tap would
    // lead to play again. The first press is the one that finds no tap handler on the stage yet.
    const bool firstPress = !stage()->hasEventListener(MouseEvent::MOUSE_DOWN);
    playSound("button.mp3");
    auto* duck2 = myTitle->child<MovieClip>("duck2");
    TweenLite::killTweensOf(duck2);
    duck2->x = -100;
    TweenLite::to(myTitle, 0.75, {.y = 1300, .ease = Back::easeIn});
    if (firstPress) instruction->visible = true;
    // Registered while this press is still on its way to the stage, so it counts as the first tap.
    stage()->addEventListener(MouseEvent::MOUSE_DOWN, this, &MainTimeline::space);
}
