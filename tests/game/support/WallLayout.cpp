/*
 * Finds the wall rows "walls1" and "walls2" below the game's root and moves them or their columns;
 * clearing stops each row's tweens first, so the wall cycle cannot slide a row back.
 */
#include "tests/game/support/WallLayout.h"

#include "runtime/tween/TweenLite.h"

#include <string>

MovieClip& WallLayout::row(int row) {
    return dynamic_cast<MovieClip&>(harness_.find("walls" + std::to_string(row)));
}

void WallLayout::holdRows() {
    TweenLite::killTweensOf(&row(1));
    TweenLite::killTweensOf(&row(2));
}

void WallLayout::clearRows() {
    holdRows();
    row(1).x = 5000;
    row(2).x = 5000;
}

MovieClip& WallLayout::column(int rowNumber, int number) {
    return *row(rowNumber).child<MovieClip>("wallVert" + std::to_string(number));
}

void WallLayout::placeColumn(int rowNumber, int number, double stageX, double gapY) {
    MovieClip& wallColumn = column(rowNumber, number);
    // A column's x is relative to its row: a column at x 300 to be centred at stage x 160 puts the
    // row at -140.
    row(rowNumber).x = stageX - wallColumn.x;
    wallColumn.y = gapY - row(rowNumber).y;
}

void WallLayout::showGate(int rowNumber, int number, bool shown) {
    column(rowNumber, number).child<DisplayObject>("gate")->visible = shown;
}
