/*
 * Tests `ArtPlan::of`, which walks a stage and lists every art key, font size and text that the
 * screen could need at the output scale, whether the object shows or not. The fixture puts on one
 * stage objects that are hidden, see-through, off the stage, inside a hidden and half-scaled clip,
 * and under an opaque full-stage backdrop.
 */
#include "host/draw/ArtPlan.h"

#include "runtime/display/MovieClip.h"
#include "runtime/display/Stage.h"
#include "runtime/display/TextField.h"

#include "tests/host/support/HostTestSupport.h"

#include <gtest/gtest.h>

namespace {
// Every way an object can be out of sight: hidden, see-through, off the stage, under an opaque backdrop,
// inside a hidden clip; and art used twice at one size, and at another size in a scaled clip.
class ArtPlanTest : public ::testing::Test {
  protected:
    // The backdrop is added last, so it lies on top of everything else.
    ArtPlanTest() {
        auto cover = std::make_unique<MovieClip>();
        cover->art = "art/backdrop.svg";
        cover->artBox = {0, 0, 640, 960};
        cover->artOpaque = true;
        shape("art/sky.svg", {0, 0, 640, 960});
        // At x 1000 the wall lies past the stage's right edge at 640.
        shape("art/wall.svg", {-50, -600, 100, 1200}, 1000, 0); // waiting off the stage
        // Same art, same size: the plan lists it only once.
        shape("art/wall.svg", {-50, -600, 100, 1200}, 1400, 0); // the same art at the same size
        shape("art/flash.svg", {0, 0, 640, 960})->visible = false;
        shape("art/ghost.svg", {0, 0, 10, 10})->alpha = 0;
        auto dialog = std::make_unique<MovieClip>();
        dialog->visible = false;
        dialog->y = 1230;
        // At half scale inside a doubled output, the wall in this clip is needed at 100 by 1200,
        // not at 200 by 2400.
        dialog->scaleX = dialog->scaleY = 0.5;
        // `addChild` returns the added object, which is kept so children can be put inside it.
        auto* hidden = static_cast<MovieClip*>(stage.addChild(std::move(dialog)));
        shape("art/wall.svg", {-50, -600, 100, 1200}, 0, 0, hidden);
        auto score = std::make_unique<TextField>();
        score->box = Rectangle{0, 0, 200, 80};
        score->font = "fonts/bold.ttf";
        score->size = 64;
        score->text = "12";
        score->color = 0xffffff;
        hidden->addChild(std::move(score));
        // A field without a font adds no font and no text to the plan.
        auto fieldWithoutFont = std::make_unique<TextField>();
        fieldWithoutFont->box = Rectangle{0, 0, 200, 80};
        stage.addChild(std::move(fieldWithoutFont));
        stage.addChild(std::move(cover));
    }

    DisplayObject* shape(const std::string& art, Rectangle artBox, double x = 0, double y = 0,
                         DisplayObjectContainer* parent = nullptr) {
        // The shape goes on the stage unless a parent is given.
        return addShape(parent ? *parent : stage, art, artBox, x, y);
    }

    Stage stage;
};

TEST_F(ArtPlanTest, HoldsAllTheArtAndFontsAtTheirSizesOnTheScreenWhetherTheyShowOrNot) {
    // A 1280 by 1920 window fits the 640 by 960 stage at scale 2: the sky becomes 1280 by 1920 and
    // the ghost 20 by 20. The font sits in the half-scaled clip, so 64 * 0.5 * 2 stays 64. The
    // keys follow stage order, with the backdrop last.
    const ArtPlan plan = ArtPlan::of(stage, Letterbox::fit(1280, 1920, 640, 960));
    EXPECT_EQ(plan.art, (std::vector<ArtKey>{{"art/sky.svg", 1280, 1920},
                                             {"art/wall.svg", 200, 2400},
                                             {"art/flash.svg", 1280, 1920},
                                             {"art/ghost.svg", 20, 20},
                                             {"art/wall.svg", 100, 1200},
                                             {"art/backdrop.svg", 1280, 1920}}));
    EXPECT_EQ(plan.fonts, (std::vector<TextCache::FontSize>{{"fonts/bold.ttf", 64}}));
    EXPECT_EQ(plan.texts, (std::vector<TextCache::Key>{{"12", "fonts/bold.ttf", 64, 0xffffff}}));
}

TEST_F(ArtPlanTest, FollowsTheOutputScaleAndHasNothingForAWindowOfNoArea) {
    // 320 by 600 fits at the smaller of 320/640 and 600/960, which is 0.5. The font is then 64 *
    // 0.5 * 0.5, which is 16.
    const ArtPlan small = ArtPlan::of(stage, Letterbox::fit(320, 600, 640, 960));
    ASSERT_FALSE(small.art.empty());
    EXPECT_EQ(small.art.front(), (ArtKey{"art/sky.svg", 320, 480}));
    EXPECT_EQ(small.fonts, (std::vector<TextCache::FontSize>{{"fonts/bold.ttf", 16}}));

    // A window of no width gives an empty plan.
    const ArtPlan none = ArtPlan::of(stage, Letterbox::fit(0, 600, 640, 960));
    EXPECT_TRUE(none.art.empty());
    EXPECT_TRUE(none.fonts.empty());
}
} // namespace
