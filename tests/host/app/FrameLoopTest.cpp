/*
 * Tests the loop that drives the runtime, window and renderer: each step() handles pushed SDL
 * events, runs a frame when the clock it is given says one is due, and waits otherwise. With
 * ManualClock, time moves only through the loop's waits, so frame counts and game time come out
 * exact. Window events suspend and resume the loop, mouse presses check the mapping from window to
 * stage, and idle work is counted by the frame it follows.
 */
#include "host/app/FrameLoop.h"

#include "host/draw/Renderer.h"
#include "host/window/Window.h"

#include "tests/host/support/HostTestSupport.h"

#include "runtime/events/MouseEvent.h"

#include <gtest/gtest.h>

namespace {
// Time that passes only when the loop waits; waiting for an event alone takes a second.
struct ManualClock {
    // Seconds since the start; the loop reads it through the first function and moves it only
    // through the second.
    double time = 0;
    HostClock clock() {
        // A negative wait counts as a whole second, so a suspended loop still moves the clock on
        // and runUntil ends.
        return {[this] { return time; }, [this](double seconds) { time += seconds < 0 ? 1.0 : seconds; }};
    }
};

class FrameLoopTest : public ::testing::Test {
  protected:
    // SDL must be set to run headless before the first SDL_Init of the suite.
    static void SetUpTestSuite() { useHeadlessSdl(); }
    FrameLoopTest() {
        // Each test gets a fresh SDL, window, renderer and loop; the Renderer is built on the
        // window's renderer, so openRenderer must come before it.
        if (SDL_Init(SDL_INIT_VIDEO) != 0) throw std::runtime_error(SDL_GetError());
        window = std::make_unique<Window>("Skimora", 640, 960);
        window->openRenderer();
        renderer = std::make_unique<Renderer>(window->renderer(), fixtureFolder());
        loop = std::make_unique<FrameLoop>(fixture.runtime, *window, *renderer, manual.clock());
        // Events of the window's own making (shown, exposed) go first, as in the program.
        loop->step();
    }
    // Undone in the reverse order of making: the loop first, as it refers to the renderer and
    // window, and SDL_Quit last.
    ~FrameLoopTest() override {
        loop.reset();
        renderer.reset();
        window.reset();
        SDL_Quit();
    }

    void push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }
    void pushWindowEvent(SDL_WindowEventID what) {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.event = static_cast<Uint8>(what);
        // Addressed to this window's id, so the loop takes it as news of its own window.
        event.window.windowID = SDL_GetWindowID(window->window());
        push(event);
    }
    // Steps until the manual clock reaches the given second; a step that returns false, ending the
    // loop, fails the test.
    void runUntil(double seconds) {
        while (manual.time < seconds)
            ASSERT_TRUE(loop->step());
    }

    FixtureRuntime fixture;
    ManualClock manual;
    std::unique_ptr<Window> window;
    std::unique_ptr<Renderer> renderer;
    std::unique_ptr<FrameLoop> loop;
};

TEST_F(FrameLoopTest, FramesComeAtTheMovieFrameRate) {
    // The first frame ran at 0 s; by a little before 2 s, 119 more have run.
    ASSERT_EQ(loop->frames(), 1);
    runUntil(1.99);
    // At 60 a second, frames are due at 0, 1/60 and so on up to 119/60 ≈ 1.983 s, all before 1.99:
    // 120 frames, the last at game time 119/60.
    EXPECT_EQ(loop->frames(), 120);
    EXPECT_NEAR(loop->gameTime(), 119.0 / 60, 1e-9);
}

TEST_F(FrameLoopTest, WhileMinimisedOrHiddenNoFramesRunAndTheGameClockStands) {
    // Both ways of leaving the screen are tried in turn on the same loop, each undone by its own
    // opposite event.
    for (const SDL_WindowEventID away : {SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_HIDDEN}) {
        runUntil(manual.time + 0.5);
        const int frames = loop->frames();
        const double gameTime = loop->gameTime();

        pushWindowEvent(away);
        // Thirty seconds pass while away, and not one frame may run in them.
        runUntil(manual.time + 30);
        EXPECT_TRUE(loop->suspended());
        EXPECT_EQ(loop->frames(), frames);

        pushWindowEvent(away == SDL_WINDOWEVENT_MINIMIZED ? SDL_WINDOWEVENT_RESTORED : SDL_WINDOWEVENT_SHOWN);
        loop->step();
        EXPECT_FALSE(loop->suspended());
        // The first step after coming back runs one frame at once.
        EXPECT_EQ(loop->frames(), frames + 1);
        // The thirty seconds away count for nothing, not even for one frame's time.
        EXPECT_DOUBLE_EQ(loop->gameTime(), gameTime);
        runUntil(manual.time + 0.5);
        // Half a second later the game clock has moved about half a second, give or take one
        // frame.
        EXPECT_NEAR(loop->gameTime(), gameTime + 0.5, 1.0 / 60);
    }
}

TEST_F(FrameLoopTest, PressesReachTheGameAtTheirStagePointButNotWhileSuspended) {
    std::vector<Point> presses;
    fixture.runtime.stage().addEventListener(MouseEvent::MOUSE_DOWN, [&](Event& event) {
        const auto& mouse = static_cast<MouseEvent&>(event);
        presses.push_back({mouse.stageX, mouse.stageY});
    });
    const WindowGeometry geometry = window->geometry(640, 960);
    // The stage point is taken into the letterbox, then divided by outputScale() to give the
    // coordinates an SDL mouse event carries.
    const Point inWindow = geometry.letterbox.toWindow({320, 800});
    SDL_Event press{};
    press.type = SDL_MOUSEBUTTONDOWN;
    press.button.button = SDL_BUTTON_LEFT;
    press.button.x = static_cast<int>(inWindow.x / geometry.outputScale());
    press.button.y = static_cast<int>(inWindow.y / geometry.outputScale());

    // The first press comes while minimised and must be lost; the second, after restoring, is the
    // only one the listener may see.
    pushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
    push(press);
    runUntil(manual.time + 2);
    pushWindowEvent(SDL_WINDOWEVENT_RESTORED);
    push(press);
    runUntil(manual.time + 0.1);

    ASSERT_EQ(presses.size(), 1u);
    // Two stage units of slack allow for the rounding to whole window coordinates above.
    EXPECT_NEAR(presses[0].x, 320, 2);
    EXPECT_NEAR(presses[0].y, 800, 2);
}

TEST_F(FrameLoopTest, DrawsTheStageIntoTheWindowsLetterbox) {
    SDL_SetWindowSize(window->window(), 400, 400);
    // Running frames up to 0.1 s lets the loop draw at the new window size.
    runUntil(0.1);
    // 400 x 400: the stage at 400/960 of its size, between bars 66.7 pixels wide.
    const WindowGeometry geometry = window->geometry(640, 960);
    ASSERT_EQ(geometry.outputWidth, 400);
    // Reads back the one pixel of the renderer's output where a stage point lands.
    const auto colourAt = [&](Point stagePoint) {
        const Point at = geometry.letterbox.toWindow(stagePoint);
        const SDL_Rect pixel{static_cast<int>(at.x), static_cast<int>(at.y), 1, 1};
        Uint8 rgba[4] = {};
        EXPECT_EQ(SDL_RenderReadPixels(window->renderer(), &pixel, SDL_PIXELFORMAT_RGBA32, rgba, 4), 0);
        return Rgb{rgba[0], rgba[1], rgba[2]};
    };
    // The fixture's movie is expected to show red at (150, 150) and the other colour at (250,
    // 150), within 3 levels for scaling; x = -10 lies left of the stage, in the bar, which must be
    // pure black.
    EXPECT_PRED3(near, colourAt({150, 150}), (Rgb{255, 0, 0}), 3);
    EXPECT_PRED3(near, colourAt({250, 150}), (Rgb{0x20, 0x40, 0x60}), 3);
    EXPECT_EQ(colourAt({-10, 150}), (Rgb{0, 0, 0}));
}

TEST_F(FrameLoopTest, IdleWorkWaitsForTheFirstFrameThenRunsOnceAfterEachInTheTimeToSpare) {
    // A loop of its own, not the fixture's, so no step has run yet and the first frame can be
    // watched.
    FrameLoop fresh(fixture.runtime, *window, *renderer, manual.clock());
    std::vector<int> framesAtWork;
    fresh.setIdleWork([&](double seconds) {
        framesAtWork.push_back(fresh.frames());
        // The time left before the next frame is due: on this clock a frame takes none.
        EXPECT_NEAR(seconds, 1.0 / 60, 1e-9);
    });
    ASSERT_TRUE(fresh.step());
    EXPECT_EQ(fresh.frames(), 1);
    EXPECT_TRUE(framesAtWork.empty()) << "nothing before the first frame is shown";
    while (manual.time < 0.06)
        ASSERT_TRUE(fresh.step());
    // By 0.06 s frames have run at 0, 1/60, 2/60 and 3/60 ≈ 0.05, each followed by one turn of
    // idle work given the full 1/60 s.
    EXPECT_EQ(framesAtWork, (std::vector<int>{1, 2, 3, 4}));

    pushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
    // Five steps while minimised must give idle work no turn.
    for (int i = 0; i < 5; ++i)
        ASSERT_TRUE(fresh.step());
    EXPECT_TRUE(fresh.suspended());
    EXPECT_EQ(framesAtWork.size(), 4u) << "none while suspended";
}

TEST_F(FrameLoopTest, FramesThatLeaveNoTimeToSpareStillGiveIdleWorkATurnAfterEveryTenth) {
    // Each look at the clock finds two frames' time gone: the loop is always late.
    double time = 0;
    FrameLoop late(
        fixture.runtime, *window, *renderer,
        {[&] { return time += 1.0 / 30; }, [&](double seconds) { time += seconds < 0 ? 1 : seconds; }});
    std::vector<int> framesAtWork;
    late.setIdleWork([&](double seconds) {
        framesAtWork.push_back(late.frames());
        EXPECT_EQ(seconds, 0) << "no time to spare";
    });
    // Frames run back to back with no time to spare, yet idle work gets a turn after every tenth
    // frame, with 0 seconds: after 10, 20 and 30 of the first 35.
    while (late.frames() < 35)
        ASSERT_TRUE(late.step());
    EXPECT_EQ(framesAtWork, (std::vector<int>{10, 20, 30}));
}

TEST_F(FrameLoopTest, ClosingTheWindowEndsTheLoop) {
    // run(3) stops once three frames have run in all, counting the one from the fixture's first
    // step.
    loop->run(3);
    EXPECT_EQ(loop->frames(), 3);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    push(quit);
    // After SDL_QUIT the step returns false, and a later run() comes back without running another
    // frame.
    EXPECT_FALSE(loop->step());
    loop->run();
    EXPECT_EQ(loop->frames(), 3);
}
} // namespace
