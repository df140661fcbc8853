#pragma once

#include "tests/game/support/GameHarness.h"

// Puts the wall rows and columns where a test needs them. The rows hang at stage y 1070; a column's
// origin is the centre of its 260 px gap, its wall pieces and gate are 100 px wide around it.
class WallLayout {
  public:
    explicit WallLayout(GameHarness& harness) : harness_(harness) {}

    // Stops the wall cycle so that its legs no longer move the rows this layout places.
    void holdRows();
    // Moves both rows far right of the stage, where nothing touches the duck.
    void clearRows();
    // Column `number` (1 to 4) of row `row` (1 or 2).
    MovieClip& column(int row, int number);
    // Moves the row so that the column's centre stands at stage x `stageX` and sets the column's y so that
    // the centre of its gap is at stage y `gapY`. The row's other columns move with it.
    void placeColumn(int row, int number, double stageX, double gapY);
    // Shows or hides the column's gate.
    void showGate(int row, int number, bool shown);

    // Stage y of a row's origin.
    static constexpr double rowY = 1070;
    // Half the height of a gap, pixels.
    static constexpr double halfGap = 130;

  private:
    MovieClip& row(int row);
    GameHarness& harness_;
};
