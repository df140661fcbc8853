/*
 * Checks display objects' geometry, child lookup, dynamic numbers and timelines. hitTestObject and
 * getBounds compare axis-aligned bounds of boxes carried through every parent's position, rotation
 * and scale; edges that only touch do not hit, and hidden children still count. child<T> finds
 * children by name and throws DisplayError naming the dotted path or the wrong type. prop gives
 * dynamic number properties that read NaN until set. A MovieClip's timeline runs frame scripts and
 * keyframe poses as advanceFrame, stop, gotoAndPlay and gotoAndStop move its playhead.
 */
#include "runtime/display/MovieClip.h"
#include "runtime/display/Stage.h"
#include "runtime/display/TextField.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// Adds a named child of type T at (x, y), defaulting to the origin. The parent takes ownership,
// and the child is returned typed.
template <class T = MovieClip>
T* add(DisplayObjectContainer& parent, const std::string& name, double x = 0, double y = 0) {
    auto object = std::make_unique<T>();
    object->name = name;
    object->x = x;
    object->y = y;
    return static_cast<T*>(parent.addChild(std::move(object)));
}

// The defaults are the identity: no offset, no rotation, scale 1.
struct Transform {
    double x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
};

void apply(DisplayObject& object, const Transform& t) {
    object.x = t.x;
    object.y = t.y;
    object.rotation = t.rotation;
    object.scaleX = t.scaleX;
    object.scaleY = t.scaleY;
}

// One side of a hit test: a box inside a parent, both with their own transforms, on the stage.
struct Side {
    Transform parent;
    Transform child;
    Rectangle box;
};

struct HitCase {
    const char* name;
    Side first;
    Side second;
    bool hits;
};

// Boxes are x, y, width, height, and a shared edge or corner is no hit, so a zero-size box or a
// zero-width line never hits, even inside another box. Flipped by scaleX -1, the first box spans x
// -10..0, which the second box at -5..5 overlaps. In the rotated-parent cases, the child's 10 x 30
// scaled box turns to x -30..0 and then moves to x 70..100, y 100..110. A 2-wide box at x 69
// therefore overlaps it, and one at 68 only touches.
const HitCase hitCases[] = {
    {"overlapping siblings", {{}, {}, {0, 0, 10, 10}}, {{}, {5, 5}, {0, 0, 10, 10}}, true},
    {"edges that only touch", {{}, {}, {0, 0, 10, 10}}, {{}, {10, 0}, {0, 0, 10, 10}}, false},
    {"corners that only touch", {{}, {}, {0, 0, 10, 10}}, {{}, {10, 10}, {0, 0, 10, 10}}, false},
    {"apart", {{}, {}, {0, 0, 10, 10}}, {{}, {30, 0}, {0, 0, 10, 10}}, false},
    // A parent scaled by 2 makes its child's 5 px box 10 px wide.
    {"scaled parent, touching", {{0, 0, 0, 2, 1}, {}, {0, 0, 5, 5}}, {{}, {10, 0}, {0, 0, 5, 5}}, false},
    {"scaled parent, overlapping", {{0, 0, 0, 2, 1}, {}, {0, 0, 5, 5}}, {{}, {9.5, 0}, {0, 0, 5, 5}}, true},
    {"negative scale flips left",
     {{0, 0, 0, -1, 1}, {}, {0, 0, 10, 10}},
     {{}, {-5, 0}, {0, 0, 10, 10}},
     true},
    // A quarter turn about the parent's origin puts the child's 20 x 10 box at x -10..0, y 0..20.
    {"quarter turn, touching", {{0, 0, 90}, {}, {0, 0, 20, 10}}, {{}, {}, {0, 0, 10, 10}}, false},
    {"quarter turn, overlapping", {{0, 0, 90}, {}, {0, 0, 20, 10}}, {{}, {-1, 15}, {0, 0, 10, 10}}, true},
    {"half turn, touching", {{0, 0, 180}, {}, {0, 0, 10, 10}}, {{}, {}, {0, 0, 10, 10}}, false},
    {"three quarter turn, touching", {{0, 0, -90}, {}, {0, 0, 10, 10}}, {{}, {}, {0, 0, 10, 10}}, false},
    // The box of a square turned by 45 degrees reaches out to half its diagonal.
    {"45 degrees reaches the corner", {{}, {}, {-5, -5, 10, 10}}, {{}, {10, 0, 45}, {-5, -5, 10, 10}}, true},
    {"45 degrees, apart", {{}, {}, {-5, -5, 10, 10}}, {{}, {12.1, 0, 45}, {-5, -5, 10, 10}}, false},
    {"rotated parent and scaled child",
     {{100, 100, 90}, {0, 0, 0, 1, 3}, {0, 0, 10, 10}},
     {{}, {69, 100}, {0, 0, 2, 2}},
     true},
    {"rotated parent and scaled child, touching",
     {{100, 100, 90}, {0, 0, 0, 1, 3}, {0, 0, 10, 10}},
     {{}, {68, 100}, {0, 0, 2, 2}},
     false},
    {"an empty box inside another", {{}, {5, 5}, {0, 0, 0, 0}}, {{}, {}, {0, 0, 10, 10}}, false},
    {"a line inside another", {{}, {5, 0}, {0, 0, 0, 10}}, {{}, {}, {0, 0, 10, 10}}, false},
};

TEST(HitTestObject, ComparesStageBoundsThroughEveryParentsTransform) {
    for (const HitCase& c : hitCases) {
        Stage stage;
        // Puts the parent on the stage and the child inside it, each with its side's transform;
        // only the child gets a box.
        auto place = [&](const Side& side, const char* name) {
            MovieClip* parent = add(stage, name);
            apply(*parent, side.parent);
            DisplayObject* child = add<DisplayObject>(*parent, "child");
            apply(*child, side.child);
            child->box = side.box;
            return child;
        };
        DisplayObject* first = place(c.first, "first");
        DisplayObject* second = place(c.second, "second");
        EXPECT_EQ(first->hitTestObject(*second), c.hits) << c.name;
        EXPECT_EQ(second->hitTestObject(*first), c.hits) << c.name << " (the other way)";
    }
}

// The column's children join to x 0..5, y -40..10 in its own space. The column sits at (10,50) in
// the row, giving x 10..15, y 10..60 there. The row sits at (100,0) and is doubled across, so on
// the stage that is x 120..130, y 10..60. A null target means stage coordinates.
TEST(GetBounds, JoinsTheChildrenVisibleOrNotInTheTargetsCoordinates) {
    Stage stage;
    MovieClip* row = add(stage, "walls1", 100, 0);
    row->scaleX = 2;
    MovieClip* column = add(*row, "wallVert1", 10, 50);
    DisplayObject* up = add<DisplayObject>(*column, "wallUp");
    up->box = Rectangle{0, -40, 5, 30};
    DisplayObject* gate = add<DisplayObject>(*column, "gate", 0, 0);
    gate->box = Rectangle{0, -10, 5, 20};
    gate->visible = false;

    EXPECT_EQ(column->getBounds(nullptr), (Rectangle{120, 10, 10, 50}));
    EXPECT_EQ(column->getBounds(row), (Rectangle{10, 10, 5, 50}));
    EXPECT_EQ(gate->getBounds(column), (Rectangle{0, -10, 5, 20}));

    // The hidden gate still counts: a box below the wall piece touches only the gate.
    DisplayObject* duck = add<DisplayObject>(stage, "duck", 121, 55);
    // On the stage the duck spans x 121..125 and y 55..59. That is inside the column's bounds and
    // the gate's y 40..60, but below the wall piece, which ends at y 40.
    duck->box = Rectangle{0, 0, 4, 4};
    EXPECT_TRUE(duck->hitTestObject(*column));
    EXPECT_FALSE(duck->hitTestObject(*up));
}

// root holds walls1 with wallVert1..4, each column holding a plain DisplayObject named gate. root
// also holds a TextField named coinText.
class ChildLookupTest : public ::testing::Test {
  protected:
    ChildLookupTest() {
        root = add(stage, "root");
        MovieClip* walls1 = add(*root, "walls1");
        for (int i = 1; i <= 4; ++i) {
            MovieClip* column = add(*walls1, "wallVert" + std::to_string(i));
            add<DisplayObject>(*column, "gate");
        }
        add<TextField>(*root, "coinText");
    }
    // Runs a lookup and returns the DisplayError message, or "no error" when the lookup does not
    // throw. Any other exception passes through.
    std::string errorOf(const std::function<void()>& lookup) {
        try {
            lookup();
        } catch (const DisplayError& error) {
            return error.what();
        }
        return "no error";
    }
    Stage stage;
    MovieClip* root;
};

TEST_F(ChildLookupTest, FindsChildrenByNamesBuiltAtRunTime) {
    auto* walls1 = root->child<MovieClip>("walls1");
    for (int i = 1; i <= 4; ++i) {
        auto* column = walls1->child<MovieClip>("wallVert" + std::to_string(i));
        EXPECT_EQ(column->name, "wallVert" + std::to_string(i));
        EXPECT_EQ(column->child<DisplayObject>("gate")->path(), column->path() + ".gate");
    }
    // The path begins at walls1 and does not include root or the stage.
    EXPECT_EQ(walls1->child<MovieClip>("wallVert4")->path(), "walls1.wallVert4");
}

TEST_F(ChildLookupTest, AMissingOrWrongKindOfChildIsAnErrorNamingTheWholePath) {
    auto* walls1 = root->child<MovieClip>("walls1");
    const std::string missing = errorOf([&] { walls1->child<MovieClip>("wallVert5"); });
    EXPECT_NE(missing.find("walls1.wallVert5"), std::string::npos) << missing;

    // A chain fails at its first missing link, and the message carries the path through the
    // parents found so far.
    const std::string deep = errorOf([&] { walls1->child<MovieClip>("wallVert2")->child<MovieClip>("hat"); });
    EXPECT_NE(deep.find("walls1.wallVert2.hat"), std::string::npos) << deep;

    // A name missing directly under root appears in backticks.
    const std::string atRoot = errorOf([&] { root->child<MovieClip>("walls3"); });
    EXPECT_NE(atRoot.find("`walls3`"), std::string::npos) << atRoot;

    // A child of the wrong type is an error too, and the message names both the child and its
    // actual type.
    const std::string wrongKind = errorOf([&] { root->child<MovieClip>("coinText"); });
    EXPECT_NE(wrongKind.find("coinText"), std::string::npos) << wrongKind;
    EXPECT_NE(wrongKind.find("TextField"), std::string::npos) << wrongKind;

    // A plain DisplayObject asked for as a MovieClip fails the same way, and the message gives its
    // full path.
    const std::string shapeAsClip =
        errorOf([&] { walls1->child<MovieClip>("wallVert1")->child<MovieClip>("gate"); });
    EXPECT_NE(shapeAsClip.find("walls1.wallVert1.gate"), std::string::npos) << shapeAsClip;
}

// Each frame adds 0.8 to the speed and then adds the speed to y, in the same order as the plain
// doubles, so the results are equal bit for bit. After 18 frames the speed is -0.1, and the rise
// is 18 × 14.5 - 0.8 × 171 = 124.2.
TEST(DisplayObjectNumbers, AreDoublesKeptExactlyAsWritten) {
    // Eighteen frames after a flap: speed from -14.5 with 0.8 gravity a frame, summed as the game sums it.
    MovieClip player;
    player.y = 500;
    player.prop("speedY") = -14.5;
    double speed = -14.5;
    double expectedY = 500;
    for (int frame = 0; frame < 18; ++frame) {
        player.prop("speedY") = player.prop("speedY") + 0.8;
        player.y = player.y + player.prop("speedY");
        speed += 0.8;
        expectedY += speed;
    }
    EXPECT_EQ(player.y, expectedY);
    EXPECT_NEAR(500 - player.y, 124.2, 1e-9);

    // A value that is not a round number must come back unrounded.
    player.rotation = -20.000000000000004;
    EXPECT_EQ(player.rotation, -20.000000000000004);
}

TEST(DisplayObjectNumbers, ADynamicPropertyIsNaNUntilSet) {
    MovieClip player;
    const MovieClip& readOnly = player;
    EXPECT_TRUE(std::isnan(readOnly.prop("impulsion")));
    EXPECT_TRUE(std::isnan(player.prop("speedY")));
    player.prop("impulsion") = 14.5;
    EXPECT_EQ(readOnly.prop("impulsion"), 14.5);
    // Names are case-sensitive: "Impulsion" stays NaN after "impulsion" is set.
    EXPECT_TRUE(std::isnan(readOnly.prop("Impulsion")));
}

// A clip of `frames` frames whose child "flash" keyframes move, with a log of the frame scripts that ran.
class TimelineTest : public ::testing::Test {
  protected:
    // Frame scripts are indexed from 0 while currentFrame counts from 1, so each script logs index
    // + 1.
    void build(int frames, std::map<int, std::vector<ChildPose>> keyframes = {}) {
        child = add<DisplayObject>(clip, "flash");
        clip.setTimeline(frames, std::move(keyframes));
        for (int index = 0; index < frames; ++index)
            clip.addFrameScript(index, [this, index] { entered.push_back(index + 1); });
    }
    // Advances the playhead the given number of steps, recording currentFrame after each step.
    std::vector<int> frames(int steps) {
        std::vector<int> seen;
        for (int i = 0; i < steps; ++i) {
            clip.advanceFrame();
            seen.push_back(clip.currentFrame());
        }
        return seen;
    }
    MovieClip clip;
    DisplayObject* child = nullptr;
    std::vector<int> entered;
};

TEST_F(TimelineTest, AFrameOneStopHaltsAtFrameOneAfterWrappingAndGotoAndPlayPlaysOnFromThere) {
    build(4);
    // Replaces frame 1's logging script with one that logs 1 and stops, so each entry of frame 1
    // logs once and halts the clip.
    clip.addFrameScript(0, [this] {
        entered.push_back(1);
        clip.stop();
    });
    // Entering frame 1 runs its script, which stops the clip at once, so the next three steps stay
    // on 1.
    clip.enterFirstFrame();
    EXPECT_EQ(frames(3), (std::vector<int>{1, 1, 1}));

    // gotoAndPlay enters frame 2 at once, logging 2. The steps then give 2, 3 and 4, and wrapping
    // to 1 runs the stop again, so the last step stays on 1.
    clip.gotoAndPlay(2);
    EXPECT_EQ(clip.currentFrame(), 2);
    // The frame jumped to is drawn once before the playhead moves on.
    EXPECT_EQ(frames(5), (std::vector<int>{2, 3, 4, 1, 1}));
    EXPECT_EQ(entered, (std::vector<int>{1, 2, 3, 4, 1}));
    EXPECT_FALSE(clip.isPlaying());
}

TEST_F(TimelineTest, KeyframesSetTheirChildsPropertiesWhenEntered) {
    // Given by position: the first pose sets x, alpha and visible, and the second sets y and hides
    // the child. Fields left as nullopt are not touched.
    ChildPose shown{"flash", 10, std::nullopt, std::nullopt, std::nullopt, std::nullopt, 0.5, true};
    ChildPose hidden{"flash", std::nullopt, 7, std::nullopt, std::nullopt, std::nullopt, std::nullopt, false};
    // Keyframes are keyed by frame number from 1: the shown pose is on frame 2 and the hidden one
    // on frame 3.
    build(3, {{2, {shown}}, {3, {hidden}}});
    clip.enterFirstFrame();
    EXPECT_TRUE(child->visible);
    frames(1);
    EXPECT_EQ(child->x, 10);
    EXPECT_EQ(child->alpha, 0.5);
    frames(1);
    EXPECT_FALSE(child->visible);
    EXPECT_EQ(child->x, 10) << "a keyframe leaves what it does not name";
    EXPECT_EQ(child->y, 7);
    // Jumping back re-applies frame 2's pose, so the child is visible again, and the clip stays on
    // frame 2.
    clip.gotoAndStop(2);
    EXPECT_TRUE(child->visible);
    EXPECT_EQ(frames(2), (std::vector<int>{2, 2}));
}

// With one frame, advancing stays on frame 1 without entering it again, so its script runs only
// for the first entry.
TEST_F(TimelineTest, ASingleFrameTimelineNeverEntersItsFrameAgain) {
    build(1);
    clip.enterFirstFrame();
    frames(10);
    EXPECT_EQ(entered, (std::vector<int>{1}));
}

TEST_F(TimelineTest, GotoClampsToTheTimeline) {
    build(3);
    clip.enterFirstFrame();
    clip.gotoAndStop(9);
    EXPECT_EQ(clip.currentFrame(), 3);
    clip.gotoAndPlay(0);
    EXPECT_EQ(clip.currentFrame(), 1);
    // Frame 9 clamps to the last frame, 3, and frame 0 clamps to frame 1; each jump enters the
    // clamped frame and runs its script.
    EXPECT_EQ(entered, (std::vector<int>{1, 3, 1}));
}

} // namespace
