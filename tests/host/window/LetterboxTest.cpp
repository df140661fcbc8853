/*
 * Tests how a 640 by 960 stage is fitted into a window and how window points map onto it.
 * Letterbox::fit scales the stage evenly to the largest size that fits and centres it, leaving
 * bars, and toStage and toWindow convert between the two spaces. WindowGeometry adds the ratio
 * between window points and renderer pixels. Input::pressPoint and Input::handle use it to turn
 * mouse and finger presses into stage points, which lie outside the stage when the press is on a
 * bar.
 */
#include "host/window/Letterbox.h"
#include "host/window/Input.h"
#include "host/window/WindowGeometry.h"

#include "runtime/Runtime.h"
#include "runtime/events/MouseEvent.h"

#include <gtest/gtest.h>

namespace {
struct FitCase {
    double windowWidth, windowHeight;
    // Letterbox values are given as x, y, scale, width, height.
    Letterbox expected;
};

TEST(Letterbox, FitsTheStageWholeAndCentredInAnyWindow) {
    // For a 1000 by 600 window, the scale is min(1000/640, 600/960) = 0.625. That gives a 400 by
    // 600 stage with side bars of (1000 - 400) / 2 = 300.
    const FitCase cases[] = {
        {640, 960, {0, 0, 1, 640, 960}},     // the stage's own size
        {1280, 1920, {0, 0, 2, 1280, 1920}}, // a high-density window
        {800, 960, {80, 0, 1, 640, 960}},    // wider: bars left and right
        {640, 1200, {0, 120, 1, 640, 960}},  // taller: bars above and below
        {320, 960, {0, 240, 0.5, 320, 480}}, // narrow and tall
        {1000, 600, {300, 0, 0.625, 400, 600}},
        {0, 960, {0, 0, 0, 0, 0}}, // a window of no area has no stage area
    };
    for (const FitCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.windowWidth) + "x" + std::to_string(c.windowHeight));
        const Letterbox box = Letterbox::fit(c.windowWidth, c.windowHeight, 640, 960);
        EXPECT_DOUBLE_EQ(box.x, c.expected.x);
        EXPECT_DOUBLE_EQ(box.y, c.expected.y);
        EXPECT_DOUBLE_EQ(box.scale, c.expected.scale);
        EXPECT_DOUBLE_EQ(box.width, c.expected.width);
        EXPECT_DOUBLE_EQ(box.height, c.expected.height);
    }
}

TEST(Letterbox, MapsWindowPointsToTheStageAndBack) {
    const Letterbox box = Letterbox::fit(1000, 600, 640, 960);
    for (const Point stagePoint : {Point{0, 0}, Point{320, 480}, Point{639.5, 959.5}, Point{12.25, 700}}) {
        const Point window = box.toWindow(stagePoint);
        const std::optional<Point> back = box.toStage(window);
        ASSERT_TRUE(back) << stagePoint.x << "," << stagePoint.y;
        EXPECT_NEAR(back->x, stagePoint.x, 1e-9);
        EXPECT_NEAR(back->y, stagePoint.y, 1e-9);
    }
    // The far corner lands at 300 + 640 * 0.625 = 700.
    EXPECT_DOUBLE_EQ(box.toWindow({640, 960}).x, 700);
}

TEST(Letterbox, PointsOnTheBarsLieOutsideTheStageArea) {
    const Letterbox box = Letterbox::fit(800, 960, 640, 960);
    // With scale 1 and a left bar 80 wide, window x 79.5 is stage x -0.5. toStage returns such
    // points instead of nothing.
    EXPECT_DOUBLE_EQ(box.toStage({79.5, 500})->x, -0.5);
    EXPECT_DOUBLE_EQ(box.toStage({720, 500})->x, 640); // the first pixel past the right edge
    EXPECT_DOUBLE_EQ(box.toStage({799, 500})->x, 719);
    EXPECT_DOUBLE_EQ(box.toStage({400, -1})->y, -1);
    EXPECT_DOUBLE_EQ(box.toStage({400, 960})->y, 960);
    EXPECT_DOUBLE_EQ(box.toStage({719.5, 959.5})->x, 639.5);
    // A window with no area gives no stage point at all.
    EXPECT_FALSE(Letterbox::fit(0, 960, 640, 960).toStage({10, 10})) << "a window of no area has no stage";
}

TEST(WindowGeometry, TurnsWindowPointsIntoStagePointsOnAHighDensityDisplay) {
    // The window is measured in points, the renderer in twice as many pixels.
    const WindowGeometry geometry = WindowGeometry::of(400, 480, 800, 960, 640, 960);
    EXPECT_DOUBLE_EQ(geometry.outputScale(), 2);
    // (200, 240) in points is (400, 480) in pixels, and 400 - 80 = 320 on the stage.
    const std::optional<Point> centre = geometry.stagePointAt(200, 240);
    ASSERT_TRUE(centre);
    EXPECT_DOUBLE_EQ(centre->x, 320);
    EXPECT_DOUBLE_EQ(centre->y, 480);
    // 60 pixels: on the left bar, 20 stage pixels left of the stage.
    EXPECT_DOUBLE_EQ(geometry.stagePointAt(30, 240)->x, -20);
}

// A left-button press at (x, y). which = SDL_TOUCH_MOUSEID marks a press SDL made from a touch.
SDL_Event mouseDown(int x, int y, Uint32 which = 0) {
    SDL_Event event{};
    event.type = SDL_MOUSEBUTTONDOWN;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.which = which;
    event.button.x = x;
    event.button.y = y;
    return event;
}

// Finger positions are fractions of the window, from 0 to 1.
SDL_Event fingerDown(float x, float y) {
    SDL_Event event{};
    event.type = SDL_FINGERDOWN;
    event.tfinger.x = x;
    event.tfinger.y = y;
    return event;
}

TEST(Input, PressesOfMouseAndFingerLandOnTheStagePointUnderThemAnywhereInTheWindow) {
    // Points and pixels match here, and the stage fits at scale 1 with an 80-pixel bar on each
    // side.
    const WindowGeometry geometry = WindowGeometry::of(800, 960, 800, 960, 640, 960);
    struct Case {
        const char* what;
        SDL_Event event;
        std::optional<Point> expected;
    };
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    const Case cases[] = {
        {"mouse on the stage", mouseDown(400, 480), Point{320, 480}},
        {"mouse on a bar", mouseDown(40, 480), Point{-40, 480}},
        {"finger on the stage", fingerDown(0.5f, 0.25f), Point{320, 240}},
        {"finger on a bar", fingerDown(0.95f, 0.5f), Point{680, 480}},
        {"mouse press made up from a touch", mouseDown(400, 480, SDL_TOUCH_MOUSEID), std::nullopt},
        {"mouse moving", motion, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::optional<Point> point = Input::pressPoint(c.event, geometry);
        ASSERT_EQ(point.has_value(), c.expected.has_value());
        if (point) {
            EXPECT_NEAR(point->x, c.expected->x, 1e-4);
            EXPECT_NEAR(point->y, c.expected->y, 1e-4);
        }
    }
}

TEST(Input, APressReachesTheGameAsAMouseDownAtTheStagePointOnTheBarsToo) {
    Runtime runtime({});
    std::vector<Point> presses;
    runtime.stage().addEventListener(MouseEvent::MOUSE_DOWN, [&](Event& event) {
        const auto& mouse = static_cast<MouseEvent&>(event);
        presses.push_back({mouse.stageX, mouse.stageY});
    });
    Input input(runtime);
    // 320 x 600: the stage at half its size between bars 60 pixels high.
    const WindowGeometry geometry = WindowGeometry::of(320, 600, 320, 600, 640, 960);
    // A 320 by 600 window with a 640 by 960 stage gives scale min(0.5, 0.625) = 0.5, a 320 by 480
    // stage and bars (600 - 480) / 2 = 60 high. (160, 160) then maps to (320, (160 - 60) / 0.5 =
    // 200).
    EXPECT_TRUE(input.handle(mouseDown(160, 160), geometry));
    // (580 - 60) / 0.5 = 1040, below the stage's height of 960.
    EXPECT_TRUE(input.handle(mouseDown(160, 580), geometry));
    runtime.advance(0);
    ASSERT_EQ(presses.size(), 2u);
    EXPECT_DOUBLE_EQ(presses[0].x, 320);
    EXPECT_DOUBLE_EQ(presses[0].y, 200);
    EXPECT_DOUBLE_EQ(presses[1].x, 320);
    EXPECT_DOUBLE_EQ(presses[1].y, 1040) << "on the bottom bar, below the stage";
}
} // namespace
