#include "game/flash_12.h"
#include "tests/game/support/GameHarness.h"

#include <gtest/gtest.h>

namespace {

// The frame the flash stands on after each of `count` frames.
std::vector<int> flashFrames(GameHarness& harness, int count) {
    std::vector<int> seen;
    for (int n = 0; n < count; ++n) {
        harness.frame();
        seen.push_back(harness.game().flashMe->currentFrame());
    }
    return seen;
}

TEST(Flash12, TheMovieLinksTheFlashClipToTheClassAndItRestsOnFrameOne) {
    GameHarness harness;
    ASSERT_NE(dynamic_cast<flash_12*>(harness.game().flashMe), nullptr);
    EXPECT_EQ(flashFrames(harness, 3), (std::vector<int>{1, 1, 1}));
    EXPECT_FALSE(harness.game().flashMe->isPlaying());
}

TEST(Flash12, SentToFrameTwoItPlaysOnAndHaltsAgainAtFrameOne) {
    GameHarness harness;
    MovieClip& flash = *harness.game().flashMe;
    ASSERT_EQ(flash.totalFrames(), 14);
    flash.gotoAndPlay(2);
    EXPECT_EQ(flash.currentFrame(), 2);
    // The next frame still shows frame 2; the playhead moves on from the one after.
    EXPECT_EQ(flashFrames(harness, 15), (std::vector<int>{2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 1, 1}));
    EXPECT_FALSE(flash.isPlaying());
}

TEST(Flash12, ACrashShowsTheFlashFromItsSecondFrame) {
    GameHarness harness;
    harness.startPlaying();
    harness.game().player->y = 830;
    harness.frame();
    ASSERT_TRUE(harness.game().hitMe);

    // What the frame that crashed leaves for drawing: the brightest picture of the flash.
    EXPECT_TRUE(harness.game().flashMe->visible);
    EXPECT_EQ(harness.game().flashMe->currentFrame(), 2);
    EXPECT_EQ(harness.find("flashMe.white").alpha, 0.95);
    EXPECT_EQ(flashFrames(harness, 13), (std::vector<int>{3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 1}));
}

} // namespace
