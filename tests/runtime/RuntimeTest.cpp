/*
 * Checks a Runtime's frame. Presses and device turns are only queued, and the next advance handles
 * them in the order they arrived. Within one advance, input comes before finished background work,
 * then tweens, then ENTER_FRAME, then timeline frame scripts. PressTest builds a fixed display
 * tree with a stage listener that records each press's target name and local point, so its cases
 * show which object a press reaches. RecordingRoot lets the loaded movie's root class log its
 * second frame through a static pointer.
 */
#include "runtime/Runtime.h"
#include "runtime/display/TextField.h"
#include "runtime/events/MouseEvent.h"
#include "runtime/events/StageOrientationEvent.h"
#include "runtime/media/Loader.h"
#include "runtime/tween/TweenLite.h"
#include "tests/runtime/support/TinyPng.h"
#include "tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Adds a named child of type T at (x, y) with an optional hit box. addChild takes ownership of the
// new object, and the typed pointer returned refers to the child it now holds.
template <class T = MovieClip>
T* add(DisplayObjectContainer& parent, const std::string& name, double x, double y,
       std::optional<Rectangle> box) {
    auto object = std::make_unique<T>();
    object->name = name;
    object->x = x;
    object->y = y;
    object->box = box;
    return static_cast<T*>(parent.addChild(std::move(object)));
}

// stage > root: a background shape, a title with a button, a scaled duck, a hidden dialog over everything,
// two overlapping clips, and two clips off the stage.
class PressTest : public ::testing::Test {
  protected:
    PressTest() {
        MovieClip* root = add(runtime.stage(), "root", 0, 0, std::nullopt);
        add<DisplayObject>(*root, "background", 0, 0, Rectangle{0, 0, 640, 960});
        MovieClip* title = add(*root, "myTitle", 100, 100, std::nullopt);
        add<DisplayObject>(*title, "titleArt", 0, 0, Rectangle{0, 0, 200, 100});
        MovieClip* play = add(*title, "playBtn", 50, 50, std::nullopt);
        play->buttonMode = true;
        add<TextField>(*play, "label", 0, 0, Rectangle{0, 0, 40, 20});
        MovieClip* player = add(*root, "player", 300, 500, std::nullopt);
        // Scaling only x makes the duck's 10 x 10 body cover stage x 300..320 and y 500..510, so
        // (315,505) hits it and (321,505) falls through to the background under root.
        player->scaleX = 2;
        MovieClip* duck = add(*player, "duck", 0, 0, std::nullopt);
        add<DisplayObject>(*duck, "body", 0, 0, Rectangle{0, 0, 10, 10});
        add(*root, "floor", 0, 900, Rectangle{0, 0, 640, 60});
        add(*root, "flashMe", 0, 880, Rectangle{0, 0, 100, 40});
        // Shrunk to nothing where it stands: it must not catch presses anywhere.
        MovieClip* shrunk = add(*root, "shrunk", 400, 400, Rectangle{0, 0, 100, 100});
        shrunk->scaleX = 0;
        MovieClip* dialog = add(*root, "gameOverDialog", 0, 0, Rectangle{0, 0, 640, 960});
        // Hidden, so neither the dialog nor its full-screen restart button catches presses, even
        // though it was added after everything else.
        dialog->visible = false;
        add(*dialog, "restart", 0, 0, Rectangle{0, 0, 640, 960})->buttonMode = true;
        // Off the stage and visible: a button waiting below the bottom edge, a clip beside the right one.
        add(*root, "restartBelow", 0, 960, Rectangle{0, 0, 640, 200})->buttonMode = true;
        add(*root, "wallsBeside", 640, 0, Rectangle{0, 0, 400, 960});

        // The listener is on the stage, so it sees every press, including those that bubble up
        // from deeper targets. The target is the object the press reached, and localX/localY are
        // in that object's coordinates.
        runtime.stage().addEventListener(MouseEvent::MOUSE_DOWN, [this](Event& event) {
            auto& press = static_cast<MouseEvent&>(event);
            targets.push_back(static_cast<DisplayObject*>(event.target())->name);
            local = {press.localX, press.localY};
        });
    }
    // Queues one press and checks nothing was handled yet. It then advances to a time one 60th of
    // a second later than the previous call, so that press is handled. It returns the single
    // target's name, or how many times the listener ran.
    std::string pressAt(double x, double y) {
        targets.clear();
        runtime.press(x, y);
        EXPECT_TRUE(targets.empty()) << "a press waits for the next frame";
        runtime.advance(++frame / 60.0);
        return targets.size() == 1 ? targets.front() : "pressed " + std::to_string(targets.size()) + " times";
    }

    Runtime runtime{RuntimeOptions{}};
    int frame = 0;
    std::vector<std::string> targets;
    Point local;
};

TEST_F(PressTest, ReachesTheDeepestVisibleClipOrButtonUnderThePoint) {
    struct Case {
        const char* where;
        double x, y;
        const char* target;
    };
    // The label at stage 150..190 x 150..170 lies inside playBtn, whose origin is myTitle's
    // (100,100) plus (50,50), and the press goes to the button. flashMe covers y 880..920 and
    // floor covers 900..960. At (50,910) both hold the point and the one added later wins, while
    // at x 200 only floor does.
    const Case cases[] = {
        {"a text inside a button reaches the button", 160, 160, "playBtn"},
        {"a shape reaches the clip holding it", 110, 110, "myTitle"},
        {"the scaled duck's body", 315, 505, "duck"},
        {"just right of the scaled body", 321, 505, "root"},
        {"the later of two overlapping clips", 50, 910, "flashMe"},
        {"the earlier where the later is not", 200, 910, "floor"},
        {"where a clip shrunk to nothing would stand unscaled", 50, 50, "root"},
        {"where a clip shrunk to nothing stands", 400, 450, "root"},
        {"outside every box", 700, 1000, "stage"},
        // Outside the stage's area (the bars beside it) only the stage can be pressed.
        {"the last row of the stage", 320, 959.5, "floor"},
        {"the bar below, over a button off the stage", 320, 1000, "stage"},
        {"the first row past the stage", 320, 960, "stage"},
        {"the bar to the right, over a clip off the stage", 700, 480, "stage"},
        {"the bar to the left", -1, 480, "stage"},
        {"the bar above", 320, -0.5, "stage"},
    };
    // Named so that presses landing on the stage itself report "stage".
    runtime.stage().name = "stage";
    for (const Case& c : cases)
        EXPECT_EQ(pressAt(c.x, c.y), c.target) << c.where;
}

TEST_F(PressTest, GivesThePointInTheTargetsCoordinates) {
    // playBtn's origin is at stage (150,150), so (163,155) is (13,5) in the button.
    ASSERT_EQ(pressAt(163, 155), "playBtn");
    EXPECT_DOUBLE_EQ(local.x, 13);
    EXPECT_DOUBLE_EQ(local.y, 5);
    // The stage has no transform, so its local point equals the press, even past its edges.
    pressAt(320, 1000);
    EXPECT_DOUBLE_EQ(local.x, 320) << "outside the stage's area, in the stage's own coordinates";
    EXPECT_DOUBLE_EQ(local.y, 1000);
}

TEST_F(PressTest, EachPressIsHandledWholeInTheOrderTheyCame) {
    std::vector<std::string> order;
    auto* play =
        runtime.stage().child<MovieClip>("root")->child<MovieClip>("myTitle")->child<MovieClip>("playBtn");
    play->addEventListener(MouseEvent::MOUSE_DOWN, [&](Event&) { order.push_back("button"); });
    runtime.stage().addEventListener(MouseEvent::MOUSE_DOWN, [&](Event&) { order.push_back("stage"); });
    // The first press reaches the button and bubbles to the stage. The second reaches the
    // background under root, so only the stage listener logs it. Both are handled in this single
    // advance.
    runtime.press(160, 160);
    runtime.press(5, 5);
    runtime.advance(1);
    EXPECT_EQ(order, (std::vector<std::string>{"button", "stage", "stage"}));
    EXPECT_EQ(runtime.queuedInput(), 0u);
}

TEST_F(PressTest, PressesAndDeviceTurnsAreHandledInTheOrderTheyCame) {
    std::vector<std::string> order;
    runtime.stage().addEventListener(MouseEvent::MOUSE_DOWN, [&](Event&) { order.push_back("press"); });
    runtime.stage().addEventListener(StageOrientationEvent::ORIENTATION_CHANGING, [&](Event& event) {
        auto& turn = static_cast<StageOrientationEvent&>(event);
        order.push_back(turn.beforeOrientation + " to " + turn.afterOrientation);
        // Preventing the left turn keeps the stage at default, so the upside-down turn that
        // follows also starts from default.
        if (turn.afterOrientation == StageOrientation::ROTATED_LEFT) event.preventDefault();
    });
    runtime.press(1, 1);
    runtime.turnDevice(StageOrientation::ROTATED_LEFT);
    runtime.turnDevice(StageOrientation::UPSIDE_DOWN);
    runtime.press(2, 2);
    EXPECT_TRUE(order.empty());
    runtime.advance(1);
    EXPECT_EQ(order, (std::vector<std::string>{"press", "default to rotatedLeft", "default to upsideDown",
                                               "press"}));
    EXPECT_EQ(runtime.stage().orientation(), StageOrientation::UPSIDE_DOWN);
}

// The root timeline of the frame-order movie: two frames, the second writing down when it is entered.
class RecordingRoot : public MovieClip {
  public:
    // Static because the class factory builds RecordingRoot with no arguments. It must point to a
    // live log before the root's second frame is entered.
    static inline std::vector<std::string>* log = nullptr;
    RecordingRoot() {
        addFrameScript(1, [] { log->push_back("timeline"); });
    }
};

// Everything is made ready before one advance: a queued press, an image load that waitAll has
// finished on the background thread, a tween of zero duration, an ENTER_FRAME listener, and the
// root's script for its second frame.
TEST(RuntimeFrame, RunsInputThenBackgroundThenTweensThenEnterFrameThenTimelines) {
    std::vector<std::string> log;
    RecordingRoot::log = &log;
    TemporaryFolder assets;
    writeTinyPng(assets.path() / "duck.png", 2, 2);
    const auto movie = assets.write("movie.json", R"({"stage": {"width": 640, "height": 960, "frameRate": 60},
        "root": {"kind": "clip", "class": "Test.Root", "frames": 2}})");

    Runtime runtime(RuntimeOptions{.assets = assets.path()});
    // Registers the factory under the class name the movie's root names, before load needs it.
    runtime.classes().add("Test.Root", {[] { return std::make_unique<RecordingRoot>(); }, {}});
    runtime.load(movie);
    // Loading logs nothing, because the only script is on the second frame.
    ASSERT_TRUE(log.empty());

    Stage& stage = runtime.stage();
    stage.addEventListener(Event::ENTER_FRAME, [&](Event&) { log.push_back("enterFrame"); });
    stage.addEventListener(MouseEvent::MOUSE_DOWN, [&](Event&) { log.push_back("input"); });
    Loader loader;
    loader.contentLoaderInfo()->addEventListener(Event::COMPLETE,
                                                 [&](Event&) { log.push_back("background"); });
    loader.load(URLRequest("duck.png"));
    // The finished load's COMPLETE waits in the background queue until the frame delivers it.
    runtime.background().waitAll();
    TweenLite::to(&runtime.root(), 0, {.x = 1, .onComplete = [&] { log.push_back("tween"); }});
    runtime.press(1, 1);

    runtime.advance(1.0 / 60);
    EXPECT_EQ(log, (std::vector<std::string>{"input", "background", "tween", "enterFrame", "timeline"}));
    // Cleared so the static pointer does not outlive the local log.
    RecordingRoot::log = nullptr;
}

} // namespace
