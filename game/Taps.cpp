/*
 * Handles each press on the stage: the second press ends the instruction and starts the walls, the
 * third starts the per-frame handler, and after that each press flaps the player until it is hit.
 */
#include "game/MainTimeline.h"

#include "runtime/display/Stage.h"
#include "runtime/tween/TweenLite.h"

void MainTimeline::space(Event*) {
    if (instruction->visible) {
        tapDone += 1;
        if (tapDone == 2) instructionGo();
    } else if (tapDone >= 2) {
        tapDone += 1;
        if (tapDone == 3) {
            stage()->addEventListener(Event::ENTER_FRAME, this, &MainTimeline::enterframe);
            // Back at 0 with the instruction hidden, later presses fall through to the flap
            // branch.
            tapDone = 0;
        }
    } else if (!hitMe) {
        invinciblePlay();
        player->prop("speedY") = -player->prop("impulsion");
        playSound("flap.mp3");
        TweenLite::to(player, 0.2,
                      {.rotation = -20, .ease = Back::easeInOut, .onComplete = [this] { moveDown(); }});
    }
}

void MainTimeline::instructionGo(Event*) {
    instruction->visible = false;
    moveWall();
}

void MainTimeline::moveDown(Event*) {
    TweenLite::to(player, 0.2, {.rotation = 0, .ease = Back::easeInOut});
}
