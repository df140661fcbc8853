#include "runtime/display/Stage.h"
#include "tests/game/support/HatStates.h"
#include "tests/game/support/PlayWithHeldWalls.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

class Crash : public PlayWithHeldWalls {
  protected:
    // Runs the frames of a death tween of `seconds` that started in the frame just run; gameOver (heard as
    // "death.mp3") must come in the last of them and not before.
    void expectDeathFall(double seconds) {
        const int frames = harness.framesUntilTweenEnds(harness.now(), seconds);
        harness.frames(frames - 1);
        EXPECT_EQ(count(harness.sounds.played, "death.mp3"), 0) << "the fall is still under way";
        harness.frame();
        EXPECT_EQ(count(harness.sounds.played, "death.mp3"), 1);
        EXPECT_EQ(game.player->y, 811);
        EXPECT_EQ(game.player->rotation, 90);
        harness.seconds(2);
        EXPECT_EQ(count(harness.sounds.played, "death.mp3"), 1) << "gameOver runs once";
    }
};

struct HatState {
    const char* name;
    std::function<void(GameHarness&)> enter;
};

class FloorCrash : public Crash, public ::testing::WithParamInterface<HatState> {};

TEST_P(FloorCrash, EndsTheGameInAnyHatStateWithTheShortFall) {
    GetParam().enter(harness);
    const bool hat = game.hat, invincible = game.invincible,
               hatShown = harness.find("player.duck.hat").visible;
    const double alpha = game.player->alpha;
    const std::size_t soundsBefore = harness.sounds.played.size();
    restDuck(830);
    harness.frame();

    EXPECT_TRUE(game.hitMe);
    EXPECT_EQ(harness.soundsSince(soundsBefore), std::vector<std::string>{"smack.mp3"});
    EXPECT_TRUE(harness.traces.empty()) << "only a wall names itself";
    EXPECT_TRUE(game.flashMe->visible);
    EXPECT_TRUE(game.flashMe->isPlaying());
    EXPECT_FALSE(harness.stage().hasEventListener(Event::ENTER_FRAME));
    EXPECT_EQ(game.player->prop("speedY"), 0);
    // The crash leaves the hat as it was until the restart.
    EXPECT_EQ(game.hat, hat);
    EXPECT_EQ(game.invincible, invincible);
    EXPECT_EQ(harness.find("player.duck.hat").visible, hatShown);
    EXPECT_EQ(game.player->alpha, alpha);
    expectDeathFall(0.1);
}

INSTANTIATE_TEST_SUITE_P(Crash, FloorCrash,
                         ::testing::Values(HatState{"HatOn", [](GameHarness&) {}},
                                           HatState{"HatLost", enterHatLost}, HatState{"NoHat", enterNoHat}),
                         [](const auto& info) { return info.param.name; });

TEST_F(Crash, FloorAndWallInOneFrameRunBothEntriesAndTheLongFallWins) {
    enterNoHat(harness);
    // The duck reaches the floor while its collision box meets the lower wall piece of a column whose gate
    // its head still overlaps.
    restDuck(823);
    walls.placeColumn(1, 1, 160, 680);
    walls.showGate(1, 1, true);
    const std::size_t soundsBefore = harness.sounds.played.size();
    harness.frame();

    EXPECT_EQ(harness.soundsSince(soundsBefore),
              (std::vector<std::string>{"smack.mp3", "smack.mp3", "coin.mp3"}));
    EXPECT_EQ(harness.traces, std::vector<std::string>{"wallVert1"});
    EXPECT_EQ(game.coin, 1) << "the gate of the crash frame still scores";
    expectDeathFall(0.5);
}

struct TwoColumns {
    const char* name;
    bool hat;
    std::vector<std::string> smacks;
    std::vector<std::string> traces;
    bool crashed;
};

class TwoColumnsInOneFrame : public Crash, public ::testing::WithParamInterface<TwoColumns> {};

TEST_P(TwoColumnsInOneFrame, AreHandledInScanOrder) {
    if (!GetParam().hat) enterNoHat(harness);
    // The seam: column 4 of walls1 and column 1 of walls2 at the duck, their upper pieces 10 px into its
    // collision box.
    walls.placeColumn(1, 4, 160, 540);
    walls.placeColumn(2, 1, 160, 540);
    const std::size_t soundsBefore = harness.sounds.played.size();
    harness.frame();

    std::vector<std::string> smacks;
    for (const std::string& sound : harness.soundsSince(soundsBefore))
        if (sound == "smack.mp3") smacks.push_back(sound);
    EXPECT_EQ(smacks, GetParam().smacks);
    EXPECT_EQ(harness.traces, GetParam().traces);
    EXPECT_EQ(game.hitMe, GetParam().crashed);
    if (GetParam().crashed) {
        expectDeathFall(0.5);
    } else {
        EXPECT_TRUE(game.hat);
        EXPECT_TRUE(game.invincible) << "the first column cost the hat, the second did nothing";
        EXPECT_EQ(game.player->alpha, 0.5);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Crash, TwoColumnsInOneFrame,
    ::testing::Values(TwoColumns{"HatOn", true, {"smack.mp3"}, {}, false},
                      TwoColumns{
                          "NoHat", false, {"smack.mp3", "smack.mp3"}, {"wallVert4", "wallVert1"}, true}),
    [](const auto& info) { return info.param.name; });

TEST_F(Crash, TapsDuringTheFallDoNothingAndTheFallEndsInGameOver) {
    // Two gates since the hat was lost: a flap would end the harmless period.
    enterHatLost(harness);
    game.coin = game.coinTemp + 2;
    restDuck(830);
    harness.frame();
    ASSERT_TRUE(game.hitMe);
    const std::size_t soundsBefore = harness.sounds.played.size();
    for (int n = 0; n < 3; ++n) {
        harness.tapBetweenFrames();
        EXPECT_EQ(game.player->prop("speedY"), 0);
        harness.frame();
    }
    EXPECT_EQ(harness.soundsSince(soundsBefore), std::vector<std::string>{}) << "no flap";
    EXPECT_TRUE(game.invincible) << "invinciblePlay was not called";
    EXPECT_EQ(game.tapDone, 0);
    harness.seconds(1);
    EXPECT_EQ(count(harness.sounds.played, "death.mp3"), 1);
    EXPECT_EQ(game.player->y, 811);
}

// When, in seconds after the tap that starts the wall cycle, the duck hits the floor.
struct CrashMoment {
    const char* name;
    double t;
};

class ACrash : public ::testing::TestWithParam<CrashMoment> {};

TEST_P(ACrash, LeavesNoLegRunningAndNoCycleStepPending) {
    GameHarness harness;
    WallLayout walls(harness);
    MainTimeline& game = harness.game();
    // The cycle runs in Ready without the frame loop; the start tap then comes in the chosen frame with the
    // duck on the floor, so the crash falls in the frame in which legs end and start.
    harness.reachReady();
    const double start = harness.now();
    harness.frames(harness.framesUntilTweenEnds(start, GetParam().t) - 1);
    game.player->y = 830;
    harness.tap();
    ASSERT_TRUE(game.hitMe);

    EXPECT_FALSE(harness.runtime().tweens().isTweening(game.walls1));
    EXPECT_FALSE(harness.runtime().tweens().isTweening(game.walls2));
    const double walls1X = game.walls1->x, walls2X = game.walls2->x;
    for (int row : {1, 2}) {
        for (int number = 1; number <= 4; ++number) {
            walls.column(row, number).y = -1;
            walls.showGate(row, number, false);
        }
    }
    harness.seconds(20);
    EXPECT_EQ(game.walls1->x, walls1X);
    EXPECT_EQ(game.walls2->x, walls2X);
    for (int row : {1, 2}) {
        for (int number = 1; number <= 4; ++number) {
            EXPECT_EQ(walls.column(row, number).y, -1) << "no draw after the crash";
            EXPECT_FALSE(walls.column(row, number).child<DisplayObject>("gate")->visible);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Crash, ACrash,
                         ::testing::Values(CrashMoment{"MidFirstLeg", 2}, CrashMoment{"FirstLegEnds", 4},
                                           CrashMoment{"SecondLegOfTheFirstRowEnds", 8},
                                           CrashMoment{"LegsOfBothRowsEnd", 12}),
                         [](const auto& info) { return info.param.name; });

} // namespace
