/*
 * Checks that the game holds the stage in portrait. The first test starts a harness from each
 * device orientation and counts the orientation requests made at start-up. The second adds its own
 * ORIENTATION_CHANGING listener after the game's and records each turn and whether it was
 * prevented. It does this on every screen of a game, in order, and also checks that the turns
 * changed no sound or game state.
 */
#include "runtime/events/StageOrientationEvent.h"
#include "tests/game/support/GameHarness.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

TEST(PortraitLock, StartUpTurnsTheStageToPortraitOnlyFromOutsidePortrait) {
    struct Case {
        const char* start;
        int requests;
        const char* orientation;
    };
    // default and upsideDown count as portrait and need no request. Every other start, including
    // unknown and faceUp, gets exactly one request to default.
    const Case cases[] = {
        {"default", 0, "default"},      {"upsideDown", 0, "upsideDown"}, {"rotatedLeft", 1, "default"},
        {"rotatedRight", 1, "default"}, {"unknown", 1, "default"},       {"faceUp", 1, "default"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start);
        HarnessOptions options;
        options.orientation = c.start;
        GameHarness harness(options);
        EXPECT_EQ(harness.game().startOrientation, c.start);
        EXPECT_EQ(harness.stage().orientationRequests(), c.requests);
        EXPECT_EQ(harness.stage().orientation(), c.orientation);
        EXPECT_TRUE(harness.stage().hasEventListener(StageOrientationEvent::ORIENTATION_CHANGING));

        // A later turn to landscape leaves the orientation as start-up set it.
        harness.turnDevice("rotatedRight");
        EXPECT_EQ(harness.stage().orientation(), c.orientation);
    }
}

// Each turn the stage was asked to take, and whether it was refused.
struct Turn {
    // Compared with the defaulted ==, and printed through PrintTo below when a vector comparison
    // fails.
    std::string from;
    std::string to;
    bool refused;
    bool operator==(const Turn&) const = default;
};

// Found by googletest through argument-dependent lookup, so a failed EXPECT_EQ on turns prints
// each one readably.
void PrintTo(const Turn& turn, std::ostream* out) {
    *out << turn.from << " -> " << turn.to << (turn.refused ? " refused" : " taken");
}

TEST(PortraitLock, TurnsToLandscapeAreRefusedOnEveryScreenAndOthersGoThrough) {
    std::vector<Turn> turns;
    GameHarness harness;
    MainTimeline& game = harness.game();
    // Registered after the game's listener, so it sees each turn as the game has answered it.
    harness.stage().addEventListener(StageOrientationEvent::ORIENTATION_CHANGING, [&](Event& event) {
        const auto& turn = static_cast<StageOrientationEvent&>(event);
        turns.push_back({turn.beforeOrientation, turn.afterOrientation, turn.isDefaultPrevented()});
    });
    // Each landscape turn is refused and every other turn is taken. Each from field is the last
    // taken orientation: after default to rotatedLeft is refused, the next turn still starts from
    // default.
    const std::vector<Turn> expected = {
        {"default", "rotatedLeft", true},     {"default", "upsideDown", false},
        {"upsideDown", "rotatedRight", true}, {"upsideDown", "unknown", false},
        {"unknown", "rotatedLeft", true},     {"unknown", "faceDown", false},
        {"faceDown", "rotatedRight", true},   {"faceDown", "default", false},
    };

    struct Screen {
        const char* name;
        std::function<void()> reach;
    };
    // Screens are reached cumulatively, each reach acting on the state the previous screen left.
    const Screen screens[] = {
        {"title", [] {}},
        {"instructions", [&] { harness.press("myTitle.playBtn"); }},
        {"walls moving", [&] { harness.tap(); }},
        {"play", [&] { harness.tap(); }},
        {"death fall",
         [&] {
             // Frames run until the crash sets hitMe, with ten seconds as the cap if the duck
             // never crashes.
             while (!game.hitMe && harness.now() < 10)
                 harness.frame();
         }},
        {"game over", [&] { harness.playUntilGameOver(); }},
        {"instructions again", [&] { harness.restart(); }},
    };
    for (const Screen& screen : screens) {
        SCOPED_TRACE(screen.name);
        screen.reach();
        // These snapshots show below that the turns played no sound and changed no tap count,
        // instruction visibility or crash state.
        const auto sounds = harness.sounds.played;
        const double tapDone = game.tapDone;
        const bool instruction = game.instruction->visible;
        const bool hitMe = game.hitMe;
        turns.clear();
        // All in one frame, each handled whole before the next.
        for (const Turn& turn : expected)
            harness.runtime().turnDevice(turn.to);
        // A single frame delivers all eight queued turns.
        harness.frame();
        EXPECT_EQ(turns, expected);
        EXPECT_EQ(harness.stage().orientation(), "default");
        EXPECT_EQ(harness.sounds.played, sounds);
        EXPECT_EQ(game.tapDone, tapDone);
        EXPECT_EQ(game.instruction->visible, instruction);
        EXPECT_EQ(game.hitMe, hitMe);
    }
    // The harness starts in default, so refusing turns never needs a request over the whole run.
    EXPECT_EQ(harness.stage().orientationRequests(), 0);
}

} // namespace
