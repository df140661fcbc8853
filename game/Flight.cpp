/*
 * Gives the duck its per-frame flight until it crashes: gravity speeds its fall, a settled duck
 * tilts, floor contact crashes it, then walls are scanned.
 */
#include "game/MainTimeline.h"

#include "runtime/tween/TweenLite.h"

void MainTimeline::enterframe(Event*) {
    if (hitMe) return;
    double& speedY = player->prop("speedY");
    speedY += *gravity;
    player->y += speedY;
    if (player->rotation == 0) TweenLite::to(player, 0.2, {.rotation = 20, .ease = Back::easeInOut});
    if (player->child<DisplayObject>("hitSquare")->hitTestObject(*floor)) crash(nullptr);

    wallScan();
}
