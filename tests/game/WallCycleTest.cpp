#include "tests/game/support/GameHarness.h"
#include "tests/game/support/WallLayout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>

namespace {

// One leg covers 1246 px in 4 s: this much per frame.
constexpr double legStep = 1246.0 / 240;
// A column height no draw gives, written before each step to see which columns the step sets.
constexpr double untouched = -1;

struct DrawCase {
    double random;
    double randY;
    double height;
};

class ADraw : public ::testing::TestWithParam<DrawCase> {};

TEST_P(ADraw, GivesColumnsTwoToFourOfTheFirstRowAndTheSeamColumnTheirHeight) {
    GameHarness harness;
    WallLayout walls(harness);
    harness.scriptRandom({GetParam().random, GetParam().random, GetParam().random});
    harness.reachReady();
    EXPECT_EQ(harness.game().randY, GetParam().randY);
    for (int number : {2, 3, 4})
        EXPECT_EQ(walls.column(1, number).y, GetParam().height) << "walls1.wallVert" << number;
    EXPECT_EQ(walls.column(2, 1).y, GetParam().height) << "walls2.wallVert1 stands beside walls1.wallVert4";
}

INSTANTIATE_TEST_SUITE_P(WallCycle, ADraw,
                         ::testing::Values(DrawCase{0, 5, -900}, DrawCase{0.1, 4, -800},
                                           DrawCase{0.25, 4, -800}, DrawCase{0.5, 3, -700},
                                           DrawCase{0.75, 2, -600}, DrawCase{0.9, 1, -500},
                                           DrawCase{0.9999999999999999, 1, -500}));

struct CycleStep {
    // Seconds after the tap that ends the instructions.
    double t;
    // Where the step leaves the rows, and whether each then runs a leg.
    double walls1X, walls2X;
    bool walls2Runs;
    // The columns the step gives a height ("row.column" -> y); every other keeps its height.
    std::map<std::string, double> heights;
    // The gates the step shows; every other stays as it was.
    std::set<std::string> gatesShown;
};

class WallCycle : public ::testing::Test {
  protected:
    void SetUp() override {
        harness.scriptRandom({0.1, 0.3, 0.6, 0.8, 0, 0.1, 0.3, 0.6, 0.8, 0, 0.3, 0.6, 0.1, 0.8, 0});
        harness.press("myTitle.playBtn");
    }

    // Gives every column the untouched height and hides every gate.
    void markEverything() {
        for (int row : {1, 2}) {
            for (int number = 1; number <= 4; ++number) {
                walls.column(row, number).y = untouched;
                walls.showGate(row, number, false);
            }
        }
    }

    void expectStep(const CycleStep& step) {
        SCOPED_TRACE("t = " + std::to_string(step.t));
        MainTimeline& game = harness.game();
        EXPECT_EQ(game.walls1->x, step.walls1X);
        EXPECT_EQ(game.walls2->x, step.walls2X);
        for (int row : {1, 2}) {
            for (int number = 1; number <= 4; ++number) {
                const std::string name = std::to_string(row) + "." + std::to_string(number);
                const auto height = step.heights.find(name);
                EXPECT_EQ(walls.column(row, number).y,
                          height == step.heights.end() ? untouched : height->second)
                    << "column " << name;
                EXPECT_EQ(walls.column(row, number).child<DisplayObject>("gate")->visible,
                          step.gatesShown.contains(name))
                    << "gate " << name;
            }
        }
        // The legs the step started run from where it left the rows.
        harness.frame();
        EXPECT_NEAR(game.walls1->x, step.walls1X - legStep, 1e-9);
        EXPECT_NEAR(game.walls2->x, step.walls2X - (step.walls2Runs ? legStep : 0), 1e-9);
    }

    GameHarness harness;
    WallLayout walls{harness};
};

TEST_F(WallCycle, FollowsItsTimelineWithHeightsCopiedAcrossTheSeams) {
    const std::vector<CycleStep> steps = {
        {0, 1000, 1000, false, {{"1.2", -800}, {"1.3", -700}, {"1.4", -600}, {"2.1", -600}}, {"1.2", "1.3"}},
        {4, -246, 1000, true, {{"2.2", -500}, {"2.3", -900}, {"2.4", -800}}, {"2.1", "2.2", "2.3", "2.4"}},
        {8,
         1000,
         -246,
         true,
         {{"1.1", -800}, {"1.2", -700}, {"1.3", -600}, {"1.4", -500}, {"2.1", -500}},
         {"1.2", "1.3"}},
        {12, -246, 1000, true, {{"2.2", -900}, {"2.3", -700}, {"2.4", -600}}, {"2.1", "2.2", "2.3", "2.4"}},
        {16,
         1000,
         -246,
         true,
         {{"1.1", -600}, {"1.2", -800}, {"1.3", -500}, {"1.4", -900}, {"2.1", -900}},
         {"1.2", "1.3"}},
    };

    markEverything();
    harness.tap();
    const double start = harness.now();
    expectStep(steps[0]);
    for (std::size_t n = 1; n < steps.size(); ++n) {
        harness.frames(harness.framesUntilTweenEnds(start, steps[n].t) - 1);
        if (steps[n].t == 4) {
            EXPECT_EQ(harness.game().walls2->x, 1000) << "walls2 waits out the first leg of walls1";
        }
        markEverything();
        harness.frame();
        expectStep(steps[n]);
    }
}

TEST_F(WallCycle, RowsRunTheirLegsAtOneSpeedAndStayOneLegApart) {
    harness.tap();
    const double start = harness.now();
    harness.frames(harness.framesUntilTweenEnds(start, 2));
    EXPECT_NEAR(harness.game().walls1->x, 1000 - 1246.0 / 2, 1e-9);
    EXPECT_EQ(harness.game().walls2->x, 1000);
    for (double t : {5.0, 9.5, 14.25, 22.0}) {
        harness.frames(harness.framesUntilTweenEnds(start, t));
        // Whichever row leads stands one leg to the left of the other.
        EXPECT_NEAR(std::abs(harness.game().walls2->x - harness.game().walls1->x), 1246, 1e-9) << "t = " << t;
    }
}

} // namespace
