#include "tests/game/support/GameHarness.h"
#include "tests/game/support/WallLayout.h"
#include "tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <limits>
#include <set>

namespace {

const std::vector<double> randoms = {0.62, 0.05, 0.91, 0.33, 0.48, 0.77, 0.12, 0.59, 0.84, 0.27,
                                     0.0,  0.7,  0.41, 0.19, 0.96, 0.55, 0.08, 0.36, 0.66, 0.23};
constexpr int longestGame = 60 * 60;
// Pixels below the next gap's centre at which the duck flaps: late enough to graze walls now and then, so
// the game loses the hat and ends on a wall.
constexpr double sinkBeforeFlap = 100;

// What a game leaves behind.
struct Outcome {
    double coin;
    double y;
    double rotation;
    bool crashed;
    std::vector<std::string> sounds;
    std::vector<std::string> traces;
    bool operator==(const Outcome&) const = default;
};

Outcome outcomeOf(GameHarness& harness) {
    MainTimeline& game = harness.game();
    return {game.coin,  game.player->y,        game.player->rotation,
            game.hitMe, harness.sounds.played, harness.traces};
}

// Stage y of the centre of the gap that the duck meets next.
double nextGapY(GameHarness& harness) {
    WallLayout walls(harness);
    double nearestX = std::numeric_limits<double>::infinity();
    double gapY = 400;
    for (int row : {1, 2}) {
        for (int number = 1; number <= 4; ++number) {
            const MovieClip& column = walls.column(row, number);
            const double x = column.parent()->x + column.x;
            if (x + 50 > 160 - 36 && x < nearestX) {
                nearestX = x;
                gapY = WallLayout::rowY + column.y;
            }
        }
    }
    return gapY;
}

// The frames of play, counted from the start tap's, and those of them that tapped.
struct TapScript {
    int frames = 0;
    std::set<int> taps;
};

// Plays one game, flapping whenever the duck sinks below the next gap, and the fall after it.
TapScript playByEye(GameHarness& harness) {
    TapScript script;
    MainTimeline& game = harness.game();
    for (; script.frames < longestGame && !game.hitMe; ++script.frames) {
        if (game.player->y > nextGapY(harness) + sinkBeforeFlap && game.player->prop("speedY") > 0) {
            script.taps.insert(script.frames);
            harness.tap();
        } else {
            harness.frame();
        }
    }
    harness.seconds(2);
    return script;
}

void replay(GameHarness& harness, const TapScript& script) {
    for (int frame = 0; frame < script.frames; ++frame) {
        if (script.taps.contains(frame)) {
            harness.tap();
        } else {
            harness.frame();
        }
    }
    harness.seconds(2);
}

TEST(Determinism, OneRandomSequenceAndOneListOfTapFramesGiveOneGame) {
    TapScript script;
    Outcome first;
    {
        GameHarness harness;
        harness.scriptRandom(randoms);
        harness.startPlaying();
        script = playByEye(harness);
        first = outcomeOf(harness);
    }
    // Worth comparing only when the game scored, lost the hat and ended on a wall.
    ASSERT_TRUE(first.crashed);
    ASSERT_GE(first.coin, 3);
    ASSERT_FALSE(first.traces.empty());

    for (int run = 0; run < 2; ++run) {
        GameHarness harness;
        harness.scriptRandom(randoms);
        harness.startPlaying();
        replay(harness, script);
        EXPECT_EQ(outcomeOf(harness), first) << "replay " << run;
    }
}

// The game that playByEye played on these random draws, kept as it was recorded: the frames of play
// (counted from the start tap's) that tapped, and what the game left. A change in timing or order that
// moves every run alike shows here as a field that no longer matches.
const std::set<int> recordedTaps = {29,  65,  100, 135, 170, 189, 218, 253, 272, 301,
                                    336, 387, 418, 437, 469, 504, 540, 575, 621};
constexpr int recordedCrashFrame = 655;

TEST(Determinism, ARecordedGameEndsAsItDidWhenItWasRecorded) {
    GameHarness harness;
    harness.scriptRandom(randoms);
    harness.startPlaying();
    MainTimeline& game = harness.game();
    int frame = 0;
    for (; frame < longestGame && !game.hitMe; ++frame) {
        if (recordedTaps.contains(frame)) {
            harness.tap();
        } else {
            harness.frame();
        }
    }
    EXPECT_EQ(frame - 1, recordedCrashFrame) << "the frame of play in which the duck crashed moved";
    EXPECT_EQ(game.coin, 7) << "the score moved";
    // Frozen where the crash stopped them.
    EXPECT_NEAR(game.walls1->x, 81.075, 1e-6) << "walls1 stopped elsewhere";
    EXPECT_NEAR(game.walls2->x, -1164.925, 1e-6) << "walls2 stopped elsewhere";

    harness.seconds(2);
    EXPECT_EQ(game.player->y, 811) << "the duck's fall ended elsewhere";
    EXPECT_EQ(game.player->rotation, 90);
    EXPECT_EQ(harness.traces, (std::vector<std::string>{"wallVert1", "wallVert4"}))
        << "the columns traced at the hat's loss and the crash changed";
    EXPECT_EQ(count(harness.sounds.played, "flap.mp3"), 19) << "the number of flaps changed";
    EXPECT_EQ(count(harness.sounds.played, "coin.mp3"), 7);
    EXPECT_EQ(count(harness.sounds.played, "smack.mp3"), 3) << "the hat's loss or the crash changed";
    EXPECT_EQ(count(harness.sounds.played, "death.mp3"), 1);
    EXPECT_EQ(readText(harness.storeFolder() / "quorvane.json"), "{\n  \"highCoin\": 7\n}\n")
        << "the save differs";
}

} // namespace
