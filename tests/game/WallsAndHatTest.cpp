#include "tests/game/support/HatStates.h"
#include "tests/game/support/PlayWithHeldWalls.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

using Gates = PlayWithHeldWalls;

// Gap centres, stage y, for the duck at rest at y 400 (400.8 once the frame has moved it): one that
// lets its collision box through, and one whose upper piece reaches 10 px into the box while the gate
// still overlaps the duck.
constexpr double clearGap = 400;
constexpr double grazingGap = 540;

TEST_F(Gates, AGateScoresOnceWhileTheDuckStaysOverIt) {
    walls.placeColumn(1, 2, 160, clearGap);
    walls.showGate(1, 2, true);
    harness.frames(10);
    EXPECT_EQ(game.coin, 1);
    EXPECT_EQ(game.coinText->text, "1");
    EXPECT_EQ(harness.sounds.played.back(), "coin.mp3");
    EXPECT_EQ(count(harness.sounds.played, "coin.mp3"), 1);
    EXPECT_FALSE(walls.column(1, 2).child<DisplayObject>("gate")->visible);
    EXPECT_EQ(count(harness.sounds.played, "smack.mp3"), 0);
}

TEST_F(Gates, TwoGatesInOneFrameScoreTwo) {
    walls.placeColumn(1, 3, 160, clearGap);
    walls.placeColumn(2, 1, 160, clearGap);
    walls.showGate(1, 3, true);
    walls.showGate(2, 1, true);
    harness.frame();
    EXPECT_EQ(game.coin, 2);
    EXPECT_EQ(game.coinText->text, "2");
    EXPECT_EQ(count(harness.sounds.played, "coin.mp3"), 2);
}

TEST_F(Gates, AHiddenGateNeverScores) {
    walls.placeColumn(1, 4, 160, clearGap);
    walls.showGate(1, 4, false);
    harness.frames(10);
    EXPECT_EQ(game.coin, 0);
    EXPECT_EQ(game.coinText->text, "0");
    EXPECT_EQ(count(harness.sounds.played, "coin.mp3"), 0);
}

struct GateBeside {
    const char* name;
    // Stage x of the column's centre, from the duck's x; the duck spans +-36 px, its collision box +-24.
    double offset;
    bool scores;
};

class AGateBesideTheDuck : public PlayWithHeldWalls, public ::testing::WithParamInterface<GateBeside> {};

TEST_P(AGateBesideTheDuck, ScoresOnTheWholeDucksBoundsNotItsCollisionBox) {
    walls.placeColumn(2, 2, 160 + GetParam().offset, clearGap);
    walls.showGate(2, 2, true);
    harness.frame();
    EXPECT_EQ(game.coin, GetParam().scores ? 1 : 0);
    EXPECT_EQ(count(harness.sounds.played, "smack.mp3"), 0) << "the collision box stays clear of the walls";
    EXPECT_FALSE(game.invincible);
}

INSTANTIATE_TEST_SUITE_P(Gates, AGateBesideTheDuck,
                         ::testing::Values(GateBeside{"TouchingTheTail", -80, true},
                                           GateBeside{"TouchingTheBeak", 80, true},
                                           GateBeside{"JustPastTheBeak", 87, false}),
                         [](const auto& info) { return info.param.name; });

using HardHat = PlayWithHeldWalls;

TEST_F(HardHat, AbsorbsOneHitThenWallsAreHarmlessUntilAFlapAfterTwoGates) {
    harness.sounds.played.clear();
    // Hat on: the upper piece and the gate of one column in one frame.
    walls.placeColumn(1, 1, 160, grazingGap);
    harness.frame();
    EXPECT_EQ(harness.sounds.played, (std::vector<std::string>{"smack.mp3", "coin.mp3"}));
    EXPECT_FALSE(game.hitMe);
    EXPECT_TRUE(game.hat);
    EXPECT_TRUE(game.invincible);
    EXPECT_EQ(game.player->alpha, 0.5);
    EXPECT_FALSE(harness.find("player.duck.hat").visible);
    EXPECT_EQ(game.coinTemp, 0) << "the score from before this column's gate";
    EXPECT_EQ(game.coin, 1);

    // Hat lost: walls do nothing, frame after frame.
    harness.frames(3);
    EXPECT_EQ(count(harness.sounds.played, "smack.mp3"), 1);

    // The second gate since the loss: still harmless, since only a flap ends it.
    walls.clearRows();
    restDuck(400);
    walls.placeColumn(2, 3, 160, clearGap);
    walls.showGate(2, 3, true);
    harness.frame();
    EXPECT_EQ(game.coin, 2);
    walls.placeColumn(2, 3, 160, grazingGap);
    harness.frame();
    EXPECT_FALSE(game.hitMe);
    EXPECT_TRUE(game.invincible);

    // The flap: No hat.
    walls.clearRows();
    harness.tap();
    EXPECT_FALSE(game.hat);
    EXPECT_FALSE(game.invincible);
    EXPECT_EQ(game.player->alpha, 1);
    EXPECT_FALSE(harness.find("player.duck.hat").visible) << "the hat does not come back";

    // No hat: the next wall crashes the duck.
    restDuck(400);
    walls.placeColumn(1, 2, 160, grazingGap);
    harness.frame();
    EXPECT_TRUE(game.hitMe);
    EXPECT_EQ(harness.traces, std::vector<std::string>{"wallVert2"});
}

struct LossFrame {
    const char* name;
    // The row whose column costs the hat; the other row's column at the duck lets it through its gate.
    int hitRow;
    bool flapEndsTheHarmlessPeriod;
};

class GatesInTheFrameOfTheLoss : public PlayWithHeldWalls, public ::testing::WithParamInterface<LossFrame> {};

TEST_P(GatesInTheFrameOfTheLoss, CountTowardTheTwoOnlyFromTheHitColumnOn) {
    const int hitRow = GetParam().hitRow;
    walls.placeColumn(hitRow, 1, 160, grazingGap);
    walls.placeColumn(3 - hitRow, 1, 160, clearGap);
    walls.showGate(1, 1, true);
    walls.showGate(2, 1, true);
    harness.frame();
    ASSERT_TRUE(game.invincible);
    ASSERT_EQ(game.coin, 2);

    walls.clearRows();
    harness.tap();
    EXPECT_EQ(game.invincible, !GetParam().flapEndsTheHarmlessPeriod);
    EXPECT_EQ(game.hat, !GetParam().flapEndsTheHarmlessPeriod);
}

INSTANTIATE_TEST_SUITE_P(HardHat, GatesInTheFrameOfTheLoss,
                         ::testing::Values(LossFrame{"HitColumnScannedFirst", 1, true},
                                           LossFrame{"GateScannedBeforeTheHit", 2, false}),
                         [](const auto& info) { return info.param.name; });

struct FlapCase {
    const char* name;
    std::function<void(GameHarness&)> enter;
    // Gates scored since the hat was lost, added to the score before the flap.
    double gatesSinceLoss;
    // The hat state after the flap.
    bool hat, invincible;
    double alpha;
};

class AFlapInEachHatState : public PlayWithHeldWalls, public ::testing::WithParamInterface<FlapCase> {};

TEST_P(AFlapInEachHatState, EndsTheHarmlessPeriodOnlyWithTwoGatesSinceTheLoss) {
    GetParam().enter(harness);
    game.coin += GetParam().gatesSinceLoss;
    harness.tapBetweenFrames();
    EXPECT_EQ(game.hat, GetParam().hat);
    EXPECT_EQ(game.invincible, GetParam().invincible);
    EXPECT_EQ(game.player->alpha, GetParam().alpha);
    EXPECT_EQ(game.player->prop("speedY"), -14.5) << "and the duck flaps";
}

INSTANTIATE_TEST_SUITE_P(
    HardHat, AFlapInEachHatState,
    ::testing::Values(
        // In the first game nothing has set coinTemp: it is still NaN, and the hat stays on.
        FlapCase{"HatOnInTheFirstGame", [](GameHarness&) {}, 5, true, false, 1},
        FlapCase{"HatLostNoGateYet", enterHatLost, 0, true, true, 0.5},
        FlapCase{"HatLostOneGate", enterHatLost, 1, true, true, 0.5},
        FlapCase{"HatLostTwoGates", enterHatLost, 2, false, false, 1},
        FlapCase{"HatLostThreeGates", enterHatLost, 3, false, false, 1},
        FlapCase{"NoHat", enterNoHat, 2, false, false, 1}),
    [](const auto& info) { return info.param.name; });

} // namespace
