/*
 * Scrolls two rows of wall columns across the stage in an endless relay of four-second tweens:
 * each row gets new random heights and visible gates just before it slides in, and goes back to
 * the right once it has left. The members i and randY carry the column and the last height between
 * calls.
 */
#include "game/MainTimeline.h"

#include "runtime/lang/Math.h"
#include "runtime/lang/NumberText.h"
#include "runtime/tween/TweenLite.h"

MovieClip* MainTimeline::column(MovieClip* row, double number) const {
    return row->child<MovieClip>("wallVert" + numberToString(number));
}

void MainTimeline::drawColumnHeight(MovieClip* row) {
    // Gives randY from 1 to 4, or 5 only when random returns exactly 0: random 0.3 gives
    // floor(-1.2) + 5 = 3.
    randY = Math::floor(Math::random() * -4) + 5;
    // Reads the member i as the column number, so every caller sets i first.
    column(row, i)->y = heights[static_cast<std::size_t>(randY)];
}

void MainTimeline::moveWall(Event*) {
    for (i = 2; i <= 4; i += 1)
        drawColumnHeight(walls1);
    for (i = 2; i <= 3; i += 1)
        column(walls1, i)->child<DisplayObject>("gate")->visible = true;
    // Column 4 of the leading row and column 1 of the next stand at one x, so they share a height.
    column(walls2, 1)->y = heights[static_cast<std::size_t>(randY)];
    TweenLite::to(walls1, 4, {.x = -246, .ease = Linear::easeNone, .onComplete = [this] { moveWall2(); }});
}

void MainTimeline::moveWall2(Event*) {
    for (i = 2; i <= 4; i += 1)
        drawColumnHeight(walls2);
    for (i = 1; i <= 4; i += 1)
        column(walls2, i)->child<DisplayObject>("gate")->visible = true;
    TweenLite::to(walls1, 4, {.x = -1492, .ease = Linear::easeNone});
    TweenLite::to(walls2, 4, {.x = -246, .ease = Linear::easeNone, .onComplete = [this] { moveWall3(); }});
}

void MainTimeline::moveWall3(Event*) {
    walls1->x = 1000;
    column(walls1, 1)->y = heights[static_cast<std::size_t>(randY)];
    TweenLite::to(walls2, 4, {.x = -1492, .ease = Linear::easeNone, .onComplete = [this] { moveWall4(); }});
    moveWall();
}

void MainTimeline::moveWall4(Event*) {
    walls2->x = 1000;
}
