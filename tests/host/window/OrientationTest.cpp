/*
 * Checks how SDL display orientation events become stage orientation changes. orientationName maps
 * each SDL orientation to the stage's name for it. passOnDeviceTurn queues a turn of display 0 as
 * a device turn, and the runtime dispatches it as a cancellable ORIENTATION_CHANGING only on its
 * next advance. displayOrientation answers "unknown" when nothing better is known. displayTurn
 * builds the SDL events the tests feed in, so each accepted turn is followed by advance(0) before
 * the stage's orientation is read.
 */
#include "host/window/Orientation.h"

#include "tests/host/support/HostTestSupport.h"

#include "runtime/Runtime.h"
#include "runtime/events/StageOrientationEvent.h"

#include <gtest/gtest.h>

namespace {
TEST(Orientation, NamesEachDisplayOrientationAsTheStageDoes) {
    // Flipped portrait is upside down, and the two landscapes are rotatedLeft and rotatedRight;
    // both SDL's unknown orientation and an out-of-range 99 must fall back to "unknown".
    const std::pair<int, const char*> table[] = {
        {SDL_ORIENTATION_PORTRAIT, "default"},      {SDL_ORIENTATION_PORTRAIT_FLIPPED, "upsideDown"},
        {SDL_ORIENTATION_LANDSCAPE, "rotatedLeft"}, {SDL_ORIENTATION_LANDSCAPE_FLIPPED, "rotatedRight"},
        {SDL_ORIENTATION_UNKNOWN, "unknown"},       {99, "unknown"},
    };
    for (const auto& [orientation, name] : table)
        EXPECT_EQ(orientationName(orientation), name);
}

// Builds a zero-filled display event of the orientation kind: display is the index of the display
// that turned, and data1 carries its new orientation.
SDL_Event displayTurn(Uint32 display, SDL_DisplayOrientation to) {
    SDL_Event event{};
    event.type = SDL_DISPLAYEVENT;
    event.display.event = SDL_DISPLAYEVENT_ORIENTATION;
    event.display.display = display;
    event.display.data1 = to;
    return event;
}

TEST(Orientation, ADisplayTurnReachesTheStageAsADeviceTurnThatCanBePrevented) {
    Runtime runtime({});
    bool prevent = true;
    std::vector<std::string> seen;
    runtime.stage().addEventListener(StageOrientationEvent::ORIENTATION_CHANGING, [&](Event& event) {
        seen.push_back(static_cast<StageOrientationEvent&>(event).afterOrientation);
        if (prevent) event.preventDefault();
    });

    // The listener prevents this first turn, so the stage stays "default" after advance even
    // though the listener saw "rotatedLeft".
    ASSERT_TRUE(passOnDeviceTurn(displayTurn(0, SDL_ORIENTATION_LANDSCAPE), nullptr, runtime));
    runtime.advance(0);
    EXPECT_EQ(runtime.stage().orientation(), "default");

    // With prevention off, the second turn goes through, and the listener has recorded both turns
    // in the order they arrived.
    prevent = false;
    ASSERT_TRUE(passOnDeviceTurn(displayTurn(0, SDL_ORIENTATION_PORTRAIT_FLIPPED), nullptr, runtime));
    runtime.advance(0);
    EXPECT_EQ(runtime.stage().orientation(), "upsideDown");
    EXPECT_EQ(seen, (std::vector<std::string>{"rotatedLeft", "upsideDown"}));
}

// Only an orientation event on display 0 is a turn: a connect event, a quit event and a turn of
// display 1 are each refused and leave the input queue empty.
TEST(Orientation, OtherEventsAndOtherDisplaysAreNotTurns) {
    Runtime runtime({});
    SDL_Event connected = displayTurn(0, SDL_ORIENTATION_LANDSCAPE);
    connected.display.event = SDL_DISPLAYEVENT_CONNECTED;
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_FALSE(passOnDeviceTurn(connected, nullptr, runtime));
    EXPECT_FALSE(passOnDeviceTurn(quit, nullptr, runtime));
    EXPECT_FALSE(passOnDeviceTurn(displayTurn(1, SDL_ORIENTATION_LANDSCAPE), nullptr, runtime));
    EXPECT_EQ(runtime.queuedInput(), 0u);
}

// With SDL video initialised through useHeadlessSdl, asking with a null window must give "unknown"
// rather than fail.
TEST(Orientation, ADisplayThatKnowsNoOrientationIsUnknown) {
    useHeadlessSdl();
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
    EXPECT_EQ(displayOrientation(nullptr), "unknown");
    SDL_Quit();
}
} // namespace
