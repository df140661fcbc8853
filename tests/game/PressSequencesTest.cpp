#include "runtime/display/Stage.h"
#include "tests/game/support/GameHarness.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Where a press falls: a button by its path, or the sky (a tap on the stage).
const char* const sky = "";

struct Press {
    std::string target;
    // Frames since the previous press of the sequence, or since the start for the first; 0 puts it in the
    // same frame as the previous one.
    int afterFrames;
};

struct PressSequence {
    const char* name;
    // Brings a fresh game to where the sequence begins.
    std::function<void(GameHarness&)> reach;
    std::vector<Press> presses;
};

void PrintTo(const PressSequence& sequence, std::ostream* out) {
    *out << sequence.name;
}

void fromTheTitle(GameHarness&) {}

void fromTheGameOverDialog(GameHarness& harness) {
    harness.playOneGame(0);
    // The dialog's slide in lasts well under two seconds.
    for (int frame = 0; frame < 120 && harness.runtime().tweens().isTweening(harness.game().gameOverDialog);
         ++frame)
        harness.frame();
    ASSERT_FALSE(harness.runtime().tweens().isTweening(harness.game().gameOverDialog));
}

// The crash frame has run; the death fall has not ended.
void fromACrash(GameHarness& harness) {
    harness.startPlaying();
    harness.game().player->y = 830;
    harness.frame();
}

// Queues a press in the middle of the target, which must show on the stage.
void queuePress(GameHarness& harness, const std::string& target) {
    if (target == sky) {
        harness.pressAt(40, 600);
        return;
    }
    const Rectangle bounds = harness.find(target).getBounds(nullptr);
    const double x = bounds.x + bounds.width / 2;
    const double y = bounds.y + bounds.height / 2;
    ASSERT_LT(y, harness.stage().stageHeight) << target << " is below the stage, where no finger reaches";
    ASSERT_EQ(harness.runtime().pressTarget(x, y), &harness.find(target)) << "something covers " << target;
    harness.pressAt(x, y);
}

// Taps on the sky, and once the duck has crashed the press on restart, until a tap flaps: true when one
// of three taps does, or one of three taps after the restart.
bool tapsLeadToAFlap(GameHarness& harness) {
    MainTimeline& game = harness.game();
    for (int restarts = 0; restarts <= 1; ++restarts) {
        for (int taps = 0; taps < 3 && !game.hitMe; ++taps) {
            const std::size_t soundsBefore = harness.sounds.played.size();
            harness.tapBetweenFrames();
            if (game.player->prop("speedY") == -14.5 &&
                harness.soundsSince(soundsBefore) == std::vector<std::string>{"flap.mp3"}) {
                return true;
            }
            harness.frame();
        }
        if (!game.hitMe) return false;
        harness.seconds(1); // past the longest death fall
        harness.restart();
    }
    return false;
}

class AnyPresses : public ::testing::TestWithParam<PressSequence> {};

TEST_P(AnyPresses, LeaveTheGameWhereTapsLeadToPlay) {
    GameHarness harness;
    GetParam().reach(harness);
    for (const Press& press : GetParam().presses) {
        harness.frames(press.afterFrames);
        queuePress(harness, press.target);
    }
    harness.frame();
    EXPECT_TRUE(tapsLeadToAFlap(harness)) << "tapDone " << harness.game().tapDone << ", instructions "
                                          << (harness.game().instruction->visible ? "shown" : "hidden");
}

const char* const play = "myTitle.playBtn";
const char* const restart = "gameOverDialog.restart";
const char* const facebook = "gameOverDialog.fbBtn";
const char* const twitter = "gameOverDialog.twitBtn";

// A frame is about 17 ms: a triple click is a frame or two apart, a quick tapper five.
INSTANTIATE_TEST_SUITE_P(
    Presses, AnyPresses,
    ::testing::Values(
        PressSequence{"TripleClickOnPlay", fromTheTitle, {{play, 0}, {play, 1}, {play, 1}}},
        PressSequence{"ThreePressesOnPlayInOneFrame", fromTheTitle, {{play, 0}, {play, 0}, {play, 0}}},
        PressSequence{"ThreePressesOnPlay85msApart", fromTheTitle, {{play, 0}, {play, 5}, {play, 5}}},
        PressSequence{"FourPressesOnPlay", fromTheTitle, {{play, 0}, {play, 2}, {play, 2}, {play, 2}}},
        PressSequence{"PlayATapAndPlayOnceTheWallsMove", fromTheTitle, {{play, 0}, {sky, 2}, {play, 2}}},
        PressSequence{"PlayTwiceATapAndPlay", fromTheTitle, {{play, 0}, {play, 3}, {sky, 3}, {play, 3}}},
        PressSequence{"PlayAfterTheStartTap", fromTheTitle, {{play, 0}, {sky, 1}, {sky, 1}, {play, 1}}},
        PressSequence{"PlayAfterAFlap", fromTheTitle, {{play, 0}, {sky, 1}, {sky, 1}, {sky, 1}, {play, 1}}},
        PressSequence{"PlayLateInTheSlide", fromTheTitle, {{play, 0}, {sky, 10}, {play, 15}}},
        PressSequence{
            "TripleClickOnRestart", fromTheGameOverDialog, {{restart, 0}, {restart, 1}, {restart, 1}}},
        PressSequence{"RestartATapAndRestartOnceTheWallsMove",
                      fromTheGameOverDialog,
                      {{restart, 0}, {sky, 2}, {restart, 2}}},
        PressSequence{"RestartAfterTheStartTap",
                      fromTheGameOverDialog,
                      {{restart, 0}, {sky, 1}, {sky, 1}, {restart, 1}}},
        PressSequence{"RestartAfterAFlap",
                      fromTheGameOverDialog,
                      {{restart, 0}, {sky, 1}, {sky, 1}, {sky, 1}, {restart, 1}}},
        PressSequence{
            "SharesWhileTheDialogLeaves", fromTheGameOverDialog, {{restart, 0}, {facebook, 2}, {twitter, 2}}},
        PressSequence{
            "SharesThenRestart", fromTheGameOverDialog, {{facebook, 0}, {twitter, 1}, {restart, 1}}},
        PressSequence{"RestartATapAShareAndRestart",
                      fromTheGameOverDialog,
                      {{restart, 0}, {sky, 1}, {facebook, 1}, {restart, 1}}},
        PressSequence{"TapsDuringTheDeathFall", fromACrash, {{sky, 0}, {sky, 1}, {sky, 1}}},
        // The title, still sliding away, passes over the dialog as it arrives.
        PressSequence{"PlayAfterTheCrash", fromACrash, {{sky, 0}, {play, 15}, {sky, 1}}},
        PressSequence{"RestartAsTheDialogArrives", fromACrash, {{sky, 0}, {restart, 45}, {restart, 1}}}),
    [](const auto& info) { return info.param.name; });

} // namespace
