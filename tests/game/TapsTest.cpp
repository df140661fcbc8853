#include "runtime/display/Stage.h"
#include "tests/game/support/GameHarness.h"
#include "tests/game/support/PlayWithHeldWalls.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

namespace {

// Brings a fresh game to the floor: the crash frame has run, the death tween has not ended.
void crashOnTheFloor(GameHarness& harness) {
    harness.startPlaying();
    harness.game().player->y = 830;
    harness.frame();
    ASSERT_TRUE(harness.game().hitMe);
}

struct TapState {
    const char* name;
    std::function<void(GameHarness&)> reach;
    // What the state looks like once one tap has been handled.
    double tapDone;
    bool instructionShown;
    bool frameLoopRuns;
    std::vector<std::string> soundsOfTheTap;
    // The duck's speed after the tap, in pixels per frame; NaN where the tap leaves it as it was.
    double speedY;
};

class WhatATapDoes : public ::testing::TestWithParam<TapState> {};

TEST_P(WhatATapDoes, DependsOnlyOnWhereTheGameStands) {
    const TapState& state = GetParam();
    GameHarness harness;
    state.reach(harness);
    MainTimeline& game = harness.game();
    const double speedBefore = game.player->prop("speedY");
    const double rotationBefore = game.player->rotation;
    const std::size_t soundsBefore = harness.sounds.played.size();

    harness.tapBetweenFrames();

    EXPECT_EQ(game.tapDone, state.tapDone);
    EXPECT_EQ(game.instruction->visible, state.instructionShown);
    EXPECT_EQ(harness.stage().hasEventListener(Event::ENTER_FRAME), state.frameLoopRuns);
    EXPECT_EQ(harness.soundsSince(soundsBefore), state.soundsOfTheTap);
    if (std::isnan(state.speedY)) {
        EXPECT_EQ(game.player->prop("speedY"), speedBefore);
        EXPECT_EQ(game.player->rotation, rotationBefore);
    } else {
        EXPECT_EQ(game.player->prop("speedY"), state.speedY);
    }
}

constexpr double unchanged = std::numeric_limits<double>::quiet_NaN();

INSTANTIATE_TEST_SUITE_P(
    Taps, WhatATapDoes,
    ::testing::Values(TapState{"Title", [](GameHarness&) {}, 0, false, false, {}, unchanged},
                      TapState{"InstructionsAfterPlay",
                               [](GameHarness& h) { h.press("myTitle.playBtn"); },
                               2,
                               false,
                               false,
                               {},
                               unchanged},
                      TapState{"ReadyStartsTheFrameLoopWithoutAFlap",
                               [](GameHarness& h) { h.reachReady(); },
                               0,
                               false,
                               true,
                               {},
                               unchanged},
                      TapState{"PlayingFlaps",
                               [](GameHarness& h) {
                                   h.startPlaying();
                                   h.frames(3);
                               },
                               0,
                               false,
                               true,
                               {"flap.mp3"},
                               -14.5},
                      TapState{"Crashed", crashOnTheFloor, 0, false, false, {}, unchanged},
                      TapState{"GameOver",
                               [](GameHarness& h) {
                                   crashOnTheFloor(h);
                                   h.seconds(1);
                               },
                               0,
                               false,
                               false,
                               {},
                               unchanged},
                      TapState{"InstructionsAfterRestart",
                               [](GameHarness& h) {
                                   crashOnTheFloor(h);
                                   h.seconds(1);
                                   h.press("gameOverDialog.restart");
                               },
                               2,
                               false,
                               false,
                               {},
                               unchanged}),
    [](const auto& info) { return info.param.name; });

TEST(Taps, ThePressOnPlayIsCountedSoTheThirdTapAfterItIsTheFirstFlap) {
    GameHarness harness;
    MainTimeline& game = harness.game();
    harness.press("myTitle.playBtn");
    EXPECT_EQ(game.tapDone, 1);
    EXPECT_TRUE(game.instruction->visible);

    harness.tap();
    EXPECT_EQ(game.tapDone, 2);
    EXPECT_FALSE(game.instruction->visible);
    EXPECT_TRUE(harness.runtime().tweens().isTweening(game.walls1)) << "the wall cycle starts";
    EXPECT_EQ(game.player->y, 400) << "in Ready the duck hangs still";

    harness.tap();
    EXPECT_EQ(game.tapDone, 0);
    EXPECT_EQ(count(harness.sounds.played, "flap.mp3"), 0);
    // The start tap's own frame is the first frame of play: gravity only.
    EXPECT_EQ(game.player->prop("speedY"), 0.8);
    EXPECT_EQ(game.player->y, 400.8);

    harness.tap();
    EXPECT_EQ(count(harness.sounds.played, "flap.mp3"), 1);
}

TEST(Taps, InReadyTheWallsCrossTheHangingDuckWithoutHarm) {
    GameHarness harness;
    MainTimeline& game = harness.game();
    harness.reachReady();
    // Two passes of each row, every column crossing the duck's x.
    harness.seconds(17);
    EXPECT_EQ(game.player->y, 400);
    EXPECT_EQ(game.coin, 0);
    EXPECT_FALSE(game.hitMe);
    EXPECT_TRUE(game.hat);
    EXPECT_FALSE(game.invincible);
    EXPECT_EQ(harness.sounds.played, std::vector<std::string>{"button.mp3"});
}

struct SpeedBeforeFlap {
    const char* name;
    double speedY;
};

class AFlap : public ::testing::TestWithParam<SpeedBeforeFlap> {};

TEST_P(AFlap, ReplacesWhateverSpeedTheDuckHad) {
    GameHarness harness;
    harness.startPlaying();
    harness.game().player->prop("speedY") = GetParam().speedY;
    harness.tapBetweenFrames();
    EXPECT_EQ(harness.game().player->prop("speedY"), -14.5);
}

INSTANTIATE_TEST_SUITE_P(Taps, AFlap,
                         ::testing::Values(SpeedBeforeFlap{"AtRest", 0},
                                           SpeedBeforeFlap{"FallingSlowly", 0.8},
                                           SpeedBeforeFlap{"FallingFast", 31.2},
                                           SpeedBeforeFlap{"StillRising", -6.1},
                                           SpeedBeforeFlap{"RightAfterAFlap", -14.5}),
                         [](const auto& info) { return info.param.name; });

class FlapTilt : public PlayWithHeldWalls {
  protected:
    void SetUp() override {
        PlayWithHeldWalls::SetUp();
        // Into the nose tilt, so that no flap below starts from a rotation of exactly 0.
        harness.frames(5);
    }

    // Runs the frames that end a 0.2 s turn begun in the frame at `start`; the rotation of every frame
    // before the last must differ from `end`.
    void expectTurnEndsAt(double start, double end) {
        const int frames = harness.framesUntilTweenEnds(start, 0.2);
        EXPECT_EQ(frames, 12) << "0.2 s at 60 frames a second";
        for (int n = 1; n < frames; ++n) {
            harness.frame();
            EXPECT_NE(game.player->rotation, end) << "frame " << n << " of " << frames;
        }
        harness.frame();
        EXPECT_EQ(game.player->rotation, end);
    }
};

TEST_F(FlapTilt, TurnsTheNoseUpToMinus20ThenBackToExactly0ThenTheTiltFollows) {
    harness.tap();
    expectTurnEndsAt(harness.now(), -20);
    expectTurnEndsAt(harness.now(), 0);
    // The frame that found the nose level started the frame loop's tilt.
    expectTurnEndsAt(harness.now(), 20);
}

TEST_F(FlapTilt, ASecondFlapWithinTheTurnKeepsTheNoseUpAndOnlyItsTurnCallsMoveDown) {
    harness.tap();
    EXPECT_EQ(game.player->prop("speedY"), -14.5 + 0.8);
    harness.frames(5);
    harness.tap();
    EXPECT_EQ(game.player->prop("speedY"), -14.5 + 0.8);
    // Had the first flap's moveDown run 0.2 s after it, the nose would be on its way back to 0 by now.
    expectTurnEndsAt(harness.now(), -20);
    expectTurnEndsAt(harness.now(), 0);
}

} // namespace
