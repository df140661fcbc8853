#include "runtime/display/Stage.h"
#include "runtime/events/MouseEvent.h"
#include "tests/game/support/GameHarness.h"

#include <gtest/gtest.h>

namespace {

// Frames of the title before the press on Play.
struct PressMoment {
    const char* name;
    std::function<int(GameHarness&)> framesBefore;
};

class ThePressOnPlay : public ::testing::TestWithParam<PressMoment> {};

TEST_P(ThePressOnPlay, StopsTheTitleDuckForGoodWhereverItWas) {
    GameHarness harness;
    harness.frames(GetParam().framesBefore(harness));
    DisplayObject& duck2 = harness.find("myTitle.duck2");
    harness.press("myTitle.playBtn");

    EXPECT_EQ(duck2.x, -100);
    EXPECT_FALSE(harness.runtime().tweens().isTweening(&duck2));
    // Past the end of any crossing that was under way, and of the one after it.
    harness.seconds(11);
    EXPECT_EQ(duck2.x, -100);
    EXPECT_EQ(harness.game().myTitle->y, 1300) << "the title rests where it slid";
}

INSTANTIATE_TEST_SUITE_P(
    Title, ThePressOnPlay,
    ::testing::Values(PressMoment{"AtOnce", [](GameHarness&) { return 0; }},
                      PressMoment{"MidCrossing", [](GameHarness&) { return 150; }},
                      // The press is handled before the tweens of its frame, so the crossing never ends.
                      PressMoment{"InTheFrameTheCrossingWouldEnd",
                                  [](GameHarness& h) { return h.framesUntilTweenEnds(0, 5) - 1; }},
                      PressMoment{"InTheSecondCrossing", [](GameHarness&) { return 400; }}),
    [](const auto& info) { return info.param.name; });

TEST(Title, TheDuckCrossesFromMinus100To820InFiveSecondsAndStartsOver) {
    GameHarness harness;
    DisplayObject& duck2 = harness.find("myTitle.duck2");
    harness.frames(harness.framesUntilTweenEnds(0, 2.5));
    EXPECT_NEAR(duck2.x, -100 + 920.0 / 2, 1e-9);
    harness.frames(harness.framesUntilTweenEnds(0, 5));
    // flyDuck put it back at the start and began the next crossing in the same frame.
    EXPECT_EQ(duck2.x, -100);
    EXPECT_TRUE(harness.runtime().tweens().isTweening(&duck2));
}

TEST(Title, ASecondPressOnPlayWhileTheTitleSlidesRunsPlayAgainAndEndsTheInstructions) {
    GameHarness harness;
    MainTimeline& game = harness.game();
    harness.press("myTitle.playBtn");
    // Two thirds into the slide, where the title already moves on down.
    harness.frames(30);
    const double yAtSecondPress = game.myTitle->y;
    ASSERT_GT(yAtSecondPress, 0);
    ASSERT_LT(yAtSecondPress, 1300);

    harness.press("myTitle.playBtn");
    EXPECT_EQ(count(harness.sounds.played, "button.mp3"), 2);
    EXPECT_EQ(harness.find("myTitle.duck2").x, -100);
    // A new slide from where the title was: the ease draws it back up first.
    harness.frame();
    EXPECT_LT(game.myTitle->y, yAtSecondPress);
    harness.seconds(0.75);
    EXPECT_EQ(game.myTitle->y, 1300);

    // The second press was the second instruction tap.
    EXPECT_EQ(game.tapDone, 2);
    EXPECT_FALSE(game.instruction->visible);
    EXPECT_TRUE(harness.runtime().tweens().isTweening(game.walls1));
    // space is registered once: the start tap plays nothing, and the next tap flaps once.
    harness.tap();
    EXPECT_EQ(game.tapDone, 0);
    EXPECT_EQ(count(harness.sounds.played, "flap.mp3"), 0);
    harness.tap();
    EXPECT_EQ(count(harness.sounds.played, "flap.mp3"), 1);
}

} // namespace
