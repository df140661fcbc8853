/*
 * Checks the duck's flight on a fixture with held walls. It covers a flap's rise and fall, and the
 * nose tilt tween that starts only at rotation zero. It also covers flight above the stage, a
 * frame handler that does nothing once the game has crashed, and a restarted game that begins from
 * rest after either kind of crash.
 */
#include "runtime/display/Stage.h"
#include "runtime/tween/TweenLite.h"
#include "tests/game/support/PlayWithHeldWalls.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

using Flight = PlayWithHeldWalls;

// The duck's speed just before the tap; every case expects the same flight, so the flight must not
// depend on it.
struct SpeedAtFlap {
    const char* name;
    double speedY;
};

class FlapFlight : public PlayWithHeldWalls, public ::testing::WithParamInterface<SpeedAtFlap> {};

TEST_P(FlapFlight, RisesEighteenFramesBy124Point2ThenFalls) {
    game.player->prop("speedY") = GetParam().speedY;
    double y = game.player->y;
    double risen = 0;
    harness.tap();
    // The tap's own frame is the first of the flight.
    for (int n = 1; n <= 19; ++n) {
        // The tap already ran frame 1, so only the later steps run a frame of their own.
        if (n > 1) harness.frame();
        const double moved = game.player->y - y;
        y = game.player->y;
        if (n <= 18) {
            // Frame n rises by 14.5 - 0.8n: 13.7 px in frame 1, falling to 0.1 px in frame 18.
            EXPECT_NEAR(moved, -(14.5 - 0.8 * n), 1e-9) << "frame " << n;
            risen -= moved;
        } else {
            // In frame 19, 14.5 - 0.8 × 19 = -0.7, so the duck moves down 0.7 px.
            EXPECT_NEAR(moved, 0.7, 1e-9) << "the 19th frame goes down";
        }
    }
    // Eighteen steps from 13.7 to 0.1 sum to 18 × (13.7 + 0.1) / 2 = 124.2.
    EXPECT_NEAR(risen, 124.2, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Flight, FlapFlight,
                         ::testing::Values(SpeedAtFlap{"AtRest", 0}, SpeedAtFlap{"Falling", 9.6},
                                           SpeedAtFlap{"FallingFast", 30.4}, SpeedAtFlap{"Rising", -6.1}),
                         [](const auto& info) { return info.param.name; });

struct RotationCase {
    const char* name;
    double rotation;
    bool tilts;
};

class NoseTilt : public PlayWithHeldWalls, public ::testing::WithParamInterface<RotationCase> {};

TEST_P(NoseTilt, StartsOnlyWhenTheRotationIsExactlyZero) {
    // Stops any tilt left from earlier frames, so that isTweening shows only what this frame
    // started.
    TweenLite::killTweensOf(game.player);
    game.player->rotation = GetParam().rotation;
    harness.frame();
    EXPECT_EQ(harness.runtime().tweens().isTweening(game.player), GetParam().tilts);
    if (GetParam().tilts) {
        // The tilt tween lasts 0.2 s and ends with the nose at 20 degrees.
        harness.seconds(0.2);
        EXPECT_EQ(game.player->rotation, 20);
    }
}

// The tilt starts only when the rotation compares equal to 0; -0.0 does, while 1e-12 and NaN do
// not.
INSTANTIATE_TEST_SUITE_P(Flight, NoseTilt,
                         ::testing::Values(RotationCase{"Level", 0, true},
                                           RotationCase{"NegativeZero", -0.0, true},
                                           RotationCase{"HalfADegree", 0.5, false},
                                           RotationCase{"NoseUp", -20, false},
                                           RotationCase{"AHairOff", 1e-12, false},
                                           RotationCase{"NotANumber", std::nan(""), false}),
                         [](const auto& info) { return info.param.name; });

TEST_F(Flight, ADuckAboveTheStageIsNeitherStoppedNorPushedBack) {
    // Each tap also runs a frame, so forty flaps in a row carry the duck far above the top of the
    // stage.
    for (int n = 0; n < 40; ++n)
        harness.tap();
    EXPECT_LT(game.player->y, -100);
    double highest = game.player->y;
    // Runs frames until the rise stops, keeping the highest point, which is the smallest y.
    while (game.player->prop("speedY") < 0) {
        harness.frame();
        highest = std::min(highest, game.player->y);
    }
    EXPECT_LT(highest, -130) << "it coasts on up";
    harness.seconds(0.5);
    EXPECT_GT(game.player->y, highest + 100) << "and falls back";
    EXPECT_FALSE(game.hitMe);
}

TEST_F(Flight, AFrameAfterTheCrashChangesNothing) {
    restDuck(830);
    harness.frame();
    ASSERT_TRUE(game.hitMe);
    EXPECT_FALSE(harness.stage().hasEventListener(Event::ENTER_FRAME));
    const double y = game.player->y, speedY = game.player->prop("speedY"), rotation = game.player->rotation;
    const std::size_t sounds = harness.sounds.played.size();
    const std::size_t tweens = harness.runtime().tweens().count();
    // A marker: i stays 7 only if no wall scan ran.
    game.i = 7;

    // Calls the handler directly, because the crash removed it from the stage's ENTER_FRAME
    // listeners.
    Event enterFrame(Event::ENTER_FRAME);
    game.enterframe(&enterFrame);

    EXPECT_EQ(game.player->y, y);
    EXPECT_EQ(game.player->prop("speedY"), speedY);
    EXPECT_EQ(game.player->rotation, rotation);
    EXPECT_EQ(harness.sounds.played.size(), sounds);
    EXPECT_EQ(harness.runtime().tweens().count(), tweens);
    EXPECT_EQ(game.i, 7) << "no wall scan";
}

struct CrashEntry {
    const char* name;
    std::function<void(GameHarness&, WallLayout&, MainTimeline&)> crash;
};

class NextGame : public PlayWithHeldWalls, public ::testing::WithParamInterface<CrashEntry> {};

TEST_P(NextGame, StartsFromRestWhateverTheDuckDidAtTheCrash) {
    GetParam().crash(harness, walls, game);
    ASSERT_TRUE(game.hitMe);
    harness.seconds(1);
    harness.press("gameOverDialog.restart");
    harness.tap();
    harness.tap();
    // Speed 0.8 and y 400.8 are one step from rest at y 400: the speed goes from 0 to 0.8, then y
    // moves by that speed. Neither the crash's speed of 3 nor a flap's rise may carry over.
    EXPECT_EQ(game.player->prop("speedY"), 0.8);
    EXPECT_EQ(game.player->y, 400.8);
}

INSTANTIATE_TEST_SUITE_P(Flight, NextGame,
                         ::testing::Values(CrashEntry{"AfterTheFloor",
                                                      [](GameHarness& h, WallLayout&, MainTimeline& g) {
                                                          g.player->y = 830;
                                                          g.player->prop("speedY") = 3;
                                                          h.frame();
                                                      }},
                                           CrashEntry{"AfterAWallRisingFromAFlap",
                                                      [](GameHarness& h, WallLayout& w, MainTimeline& g) {
                                                          // Without the hat, the wall ends the game instead of
                                                          // only costing the hat.
                                                          g.hat = false;
                                                          // The lower wall piece reaches 30 px above the
                                                          // duck.
                                                          w.placeColumn(1, 1, 160, 400 - 160);
                                                          // The tap's own frame meets the wall while the duck
                                                          // rises from the flap.
                                                          h.tap();
                                                      }}),
                         [](const auto& info) { return info.param.name; });

} // namespace
