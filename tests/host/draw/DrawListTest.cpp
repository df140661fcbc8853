/*
 * Tests `DrawList::collect`, which picks the pieces to draw in one frame and the art keys they
 * need. An opaque picture covering the whole stage area drops everything beneath it. Any change
 * that could let something show through brings everything back. Hidden, fully transparent and
 * off-stage objects are left out.
 */
#include "host/draw/DrawList.h"

#include "runtime/display/MovieClip.h"
#include "runtime/display/Stage.h"
#include "runtime/display/TextField.h"

#include "tests/host/support/HostTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
// A stage with a sky, a duck and a score under a full-stage backdrop that holds a title: the title screen
// in small.
class DrawListTest : public ::testing::Test {
  protected:
    // Stage order is sky, duck, score, then the backdrop with the title inside it, so the backdrop
    // lies on top.
    DrawListTest() {
        shape("art/sky.svg", {0, 0, 640, 960});
        shape("art/duck.svg", {-36, -30, 72, 60}, 160, 400);
        auto score = std::make_unique<TextField>();
        score->box = Rectangle{220, 36, 200, 80};
        score->text = "0";
        stage.addChild(std::move(score));
        auto title = std::make_unique<MovieClip>();
        title->art = "art/backdrop.svg";
        title->artBox = {0, 0, 640, 960};
        title->artOpaque = true;
        backdrop = static_cast<MovieClip*>(stage.addChild(std::move(title)));
        shape("art/title.svg", {20, 100, 600, 200}, 0, 0, backdrop);
    }

    DisplayObject* shape(const std::string& art, Rectangle artBox, double x = 0, double y = 0,
                         DisplayObjectContainer* parent = nullptr) {
        return addShape(parent ? *parent : stage, art, artBox, x, y);
    }

    // The art of the last collect as file names.
    std::vector<std::string> drawn() const { return names(list.art()); }
    static std::vector<std::string> names(const std::vector<ArtKey>& keys) {
        std::vector<std::string> out;
        for (const ArtKey& key : keys)
            out.push_back(key.art);
        return out;
    }

    Stage stage;
    MovieClip* backdrop = nullptr;
    DrawList list;
    const Letterbox atOwnSize = Letterbox::fit(640, 960, 640, 960);
};

using Names = std::vector<std::string>;

TEST_F(DrawListTest, LeavesOutWhatAnOpaqueFullStageArtCovers) {
    list.collect(stage, atOwnSize);
    EXPECT_EQ(drawn(), (Names{"art/backdrop.svg", "art/title.svg"}));
    // Only the backdrop and its title are left: the score is a piece without art.
    ASSERT_EQ(list.pieces().size(), 2u) << "the score under the backdrop is left out too";
    EXPECT_EQ(list.pieces()[0].object, backdrop);
}

TEST_F(DrawListTest, DrawsEverythingWhenTheCoverCouldLetAnythingShow) {
    struct Case {
        const char* what;
        void (*change)(MovieClip& backdrop);
    };
    const Case cases[] = {
        {"art not known to be opaque", [](MovieClip& b) { b.artOpaque = false; }},
        {"drawn see-through", [](MovieClip& b) { b.alpha = 0.99; }},
        {"turned, leaving corners open", [](MovieClip& b) { b.rotation = 1; }},
        {"moved a pixel down", [](MovieClip& b) { b.y = 1; }},
        {"moved a pixel left", [](MovieClip& b) { b.x = -1; }},
        {"half off the stage, as it slides away", [](MovieClip& b) { b.y = 480; }},
    };
    // Every field that a case changes is reset first, because all the cases share one backdrop.
    for (const Case& c : cases) {
        backdrop->artOpaque = true;
        backdrop->alpha = 1;
        backdrop->rotation = 0;
        backdrop->x = backdrop->y = 0;
        c.change(*backdrop);
        list.collect(stage, atOwnSize);
        EXPECT_EQ(drawn(), (Names{"art/sky.svg", "art/duck.svg", "art/backdrop.svg", "art/title.svg"}))
            << c.what;
        // Five pieces: the four with art, and the score.
        EXPECT_EQ(list.pieces().size(), 5u) << c.what;
    }
}

TEST_F(DrawListTest, ACoverNeedsToFillOnlyTheStageAreaNotTheBars) {
    // A wide window: bars left and right, and the backdrop, larger than the stage, still covers it.
    backdrop->artBox = {-10, -10, 660, 980};
    // 1000 by 960 keeps scale 1, with bars of 180 pixels on each side that the cover need not
    // fill.
    list.collect(stage, Letterbox::fit(1000, 960, 640, 960));
    EXPECT_EQ(drawn(), (Names{"art/backdrop.svg", "art/title.svg"}));
    // Scaled into a small window, at half a pixel per stage pixel.
    backdrop->artBox = {0, 0, 640, 960};
    list.collect(stage, Letterbox::fit(320, 480, 640, 960));
    EXPECT_EQ(drawn(), (Names{"art/backdrop.svg", "art/title.svg"}));
    // At scale 0.5, the backdrop is needed at 320 by 480.
    EXPECT_EQ(list.art()[0], (ArtKey{"art/backdrop.svg", 320, 480}));
}

TEST_F(DrawListTest, LeavesOutTheInvisibleTheTransparentAndWhatLiesOffTheStage) {
    backdrop->visible = false;
    DisplayObject* faded = shape("art/ghost.svg", {0, 0, 10, 10}, 50, 50);
    faded->alpha = 0;
    // `far.svg` starts at 700, past the stage, and `edge.svg` starts exactly at the edge, 640;
    // both are left out.
    shape("art/far.svg", {0, 0, 10, 10}, 700, 50);
    shape("art/edge.svg", {0, 0, 10, 10}, 640, 50);
    list.collect(stage, atOwnSize);
    EXPECT_EQ(drawn(), (Names{"art/sky.svg", "art/duck.svg"}));
    // A window of no area gives no pieces at all.
    list.collect(stage, Letterbox::fit(0, 0, 640, 960));
    EXPECT_TRUE(list.pieces().empty()) << "a window of no area";
}
} // namespace
