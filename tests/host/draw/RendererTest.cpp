/*
 * Tests `Renderer`, which draws a stage through an SDL renderer at a letterbox's scale, reading
 * the display fields again on every draw. `prepareAhead` makes, in advance, the art and text that
 * the stage could need; `finishPreparing` completes that work. A new scale is planned only after
 * `prepareAhead` has seen it for `framesToHoldAScale + 1` calls. Until the new textures are all
 * made, the old ones are drawn stretched, and only then are they dropped. The pixels are read back
 * from a `SoftwareTarget`, with a small tolerance.
 */
#include "host/draw/Renderer.h"

#include "tests/host/support/HostTestSupport.h"

#include "runtime/display/TextField.h"

#include <gtest/gtest.h>

namespace {
// The fixture stage's colour, expected wherever nothing is drawn.
const Rgb background{0x20, 0x40, 0x60};
const Rgb red{255, 0, 0};
const Rgb green{0, 255, 0};
const Rgb black{0, 0, 0};

// Prepares at the letterbox's scale for as many frames as a new scale must hold before it is planned.
void holdScale(Renderer& renderer, const Stage& stage, const Letterbox& letterbox) {
    // The `<=` makes `framesToHoldAScale + 1` calls.
    for (int frame = 0; frame <= Renderer::framesToHoldAScale; ++frame)
        renderer.prepareAhead(stage, letterbox, 0);
}

class RendererOnFixture : public ::testing::Test {
  protected:
    // Draws the fixture's stage into a target of that size and gives it for reading.
    std::unique_ptr<SoftwareTarget> drawn(int width, int height) {
        // A new `Renderer` on each call starts with empty caches.
        auto target = std::make_unique<SoftwareTarget>(width, height);
        Renderer renderer(target->renderer(), fixtureFolder());
        renderer.draw(fixture.runtime.stage(), Letterbox::fit(width, height, 640, 960));
        return target;
    }

    FixtureRuntime fixture;
};

TEST_F(RendererOnFixture, DrawsEachObjectWhereAndAsTheDisplayListSays) {
    const auto target = drawn(640, 960);
    struct Case {
        const char* what;
        int x, y;
        Rgb expected;
    };
    const Case cases[] = {
        {"an object at its place", 150, 150, red},
        {"the stage colour around it", 250, 150, background},
        {"an invisible object", 350, 150, background},
        {"the child of an invisible clip", 500, 150, background},
        {"white at alpha 0.5 over the stage colour", 150, 350, {144, 160, 176}},
        {"alpha 0.5 inside alpha 0.5", 350, 350, {88, 112, 136}},
        {"a bar turned by 90 degrees about its clip's origin", 375, 580, green},
        {"where the bar would lie unturned", 450, 520, background},
        {"a bar mirrored by its clip", 150, 520, green},
        {"where the bar would lie unmirrored", 250, 520, background},
    };
    for (const Case& c : cases)
        EXPECT_PRED3(near, target->pixel(c.x, c.y), c.expected, 3) << c.what;
}

// The fields are changed before drawing: the red square moves to (500, 700), the hidden blue is
// shown, and the half-alpha white fades to nothing.
TEST_F(RendererOnFixture, ReadsTheFieldsAgainOnEveryDraw) {
    MovieClip& root = fixture.runtime.root();
    DisplayObject* square = root.getChildByName("red");
    square->x = 500;
    square->y = 700;
    root.getChildByName("hidden")->visible = true;
    root.getChildByName("half")->alpha = 0;
    const auto target = drawn(640, 960);
    EXPECT_PRED3(near, target->pixel(150, 150), background, 3);
    EXPECT_PRED3(near, target->pixel(550, 750), red, 3);
    EXPECT_PRED3(near, target->pixel(350, 150), (Rgb{0, 0, 255}), 3);
    EXPECT_PRED3(near, target->pixel(150, 350), background, 3);
}

TEST_F(RendererOnFixture, PreparesAllTheArtAheadSoThatNothingIsRasterisedWhenItFirstShows) {
    auto owned = std::make_unique<DisplayObject>();
    owned->art = "art/blue.svg";
    owned->artBox = {0, 0, 640, 960};
    owned->artOpaque = true;
    // An opaque blue picture over the whole stage hides everything else, so the first draw
    // rasterises only this cover.
    DisplayObject* cover = fixture.runtime.stage().addChild(std::move(owned));
    SoftwareTarget target(640, 960);
    Renderer renderer(target.renderer(), fixtureFolder());
    const Letterbox letterbox = Letterbox::fit(640, 960, 640, 960);

    renderer.draw(fixture.runtime.stage(), letterbox);
    EXPECT_PRED3(near, target.pixel(150, 150), (Rgb{0, 0, 255}), 3);
    EXPECT_EQ(renderer.art().rasterisations(), 1) << "only the cover";

    // Preparing ahead makes the five pictures under the cover as well.
    renderer.prepareAhead(fixture.runtime.stage(), letterbox, 0);
    // Under the cover, hidden, inside a hidden clip, half off the stage: red, blue, white and green at
    // their sizes, and the button.
    EXPECT_EQ(renderer.art().rasterisations(), 6);
    renderer.finishPreparing();
    cover->visible = false;
    MovieClip& root = fixture.runtime.root();
    root.getChildByName("hidden")->visible = true;
    root.getChildByName("hiddenParent")->visible = true;
    renderer.draw(fixture.runtime.stage(), letterbox);
    // Showing them all makes nothing new.
    EXPECT_EQ(renderer.art().rasterisations(), 6) << "each was ready at its first showing";
    EXPECT_PRED3(near, target.pixel(150, 150), red, 3);
    EXPECT_PRED3(near, target.pixel(350, 150), (Rgb{0, 0, 255}), 3);
    EXPECT_PRED3(near, target.pixel(500, 150), red, 3);
}

TEST_F(RendererOnFixture, AResizeDrawsTheOldTexturesStretchedUntilTheNewOnesAreMadeThenOnlyTheNew) {
    const Stage& stage = fixture.runtime.stage();
    const Letterbox small = Letterbox::fit(640, 960, 640, 960);
    const Letterbox large = Letterbox::fit(1280, 1920, 640, 960);
    // The window may be resized just before a frame is drawn, or before the time to spare after one.
    for (const bool drawnFirst : {true, false}) {
        SCOPED_TRACE(drawnFirst ? "drawn at the new size first" : "prepared at the new size first");
        SoftwareTarget target(1280, 1920);
        Renderer renderer(target.renderer(), fixtureFolder());
        renderer.draw(stage, small);
        renderer.prepareAhead(stage, small, 0);
        renderer.finishPreparing();
        // The counts at scale 1 are kept so the doubled scale can be checked against them.
        const int atFirstSize = renderer.art().rasterisations();
        const std::size_t textures = renderer.art().textures();

        // Each piece drawn at twice the size from the texture it has: nothing is rasterised in the frame.
        if (drawnFirst) renderer.draw(stage, large);
        holdScale(renderer, stage, large);
        EXPECT_EQ(renderer.preparedScale(), 2);
        // Holding scale 2 has rasterised every key again, at its doubled size.
        EXPECT_EQ(renderer.art().rasterisations(), 2 * atFirstSize);
        renderer.draw(stage, large);
        EXPECT_EQ(renderer.art().rasterisations(), 2 * atFirstSize);
        // At scale 2, (300, 300) is the stage's (150, 150), which is red, and (500, 300) is the
        // stage's (250, 150), which is the background.
        EXPECT_PRED3(near, target.pixel(300, 300), red, 3);
        EXPECT_PRED3(near, target.pixel(500, 300), background, 3);

        renderer.finishPreparing();
        // Both sets of textures are still held.
        EXPECT_EQ(renderer.art().textures(), 2 * textures)
            << "the old ones are kept until all the new are made";
        renderer.prepareAhead(stage, large, 0);
        // The next `prepareAhead` drops the old set.
        EXPECT_EQ(renderer.art().textures(), textures) << "then only the new ones";
        renderer.draw(stage, large);
        EXPECT_EQ(renderer.art().rasterisations(), 2 * atFirstSize);
        EXPECT_PRED3(near, target.pixel(300, 300), red, 3);
        EXPECT_PRED3(near, target.pixel(500, 300), background, 3);
        // The turned bar at twice its place.
        EXPECT_PRED3(near, target.pixel(2 * 375, 2 * 580), green, 3);
    }
}

TEST_F(RendererOnFixture, ADragThroughManySizesRasterisesOnlyTheSizeItStopsAt) {
    const Stage& stage = fixture.runtime.stage();
    SoftwareTarget target(1280, 1920);
    Renderer renderer(target.renderer(), fixtureFolder());
    const Letterbox first = Letterbox::fit(640, 960, 640, 960);
    renderer.draw(stage, first);
    renderer.prepareAhead(stage, first, 0);
    renderer.finishPreparing();
    const int atFirstSize = renderer.art().rasterisations();
    const std::size_t textures = renderer.art().textures();

    // A new size at every frame, drawn and prepared for as the frame loop does.
    for (int width = 650; width <= 940; width += 10) {
        const Letterbox dragged = Letterbox::fit(width, width * 3 / 2, 640, 960);
        renderer.draw(stage, dragged);
        renderer.prepareAhead(stage, dragged, 0);
    }
    EXPECT_EQ(renderer.art().rasterisations(), atFirstSize) << "the sizes passed through were rasterised";
    // The prepared scale is still the first one.
    EXPECT_EQ(renderer.preparedScale(), first.scale);

    // 940 by 1410 gives scale 940 / 640, which is 1.46875, the size at which the drag stops.
    const Letterbox last = Letterbox::fit(940, 1410, 640, 960);
    holdScale(renderer, stage, last);
    renderer.finishPreparing();
    renderer.prepareAhead(stage, last, 0);
    // One more rasterisation for each key, at the last size only.
    EXPECT_EQ(renderer.art().rasterisations(), 2 * atFirstSize);
    // The textures of the first size are dropped.
    EXPECT_EQ(renderer.art().textures(), textures) << "only the textures of the last size are kept";
}

TEST_F(RendererOnFixture, ScalesTheStageIntoTheWindowAndDrawsNothingOnTheBars) {
    // 800 x 960: the stage at its own size with bars of 80 pixels left and right.
    const auto wide = drawn(800, 960);
    EXPECT_PRED3(near, wide->pixel(80 + 150, 150), red, 3);
    EXPECT_PRED3(near, wide->pixel(80 + 25, 700), red, 3); // the part of `overhang` on the stage
    EXPECT_EQ(wide->pixel(60, 700), black);                // its part off the stage's left edge
    EXPECT_EQ(wide->pixel(10, 10), black);
    EXPECT_EQ(wide->pixel(790, 500), black);

    // Half the stage's size: every object at half its place and size.
    const auto small = drawn(320, 480);
    EXPECT_PRED3(near, small->pixel(75, 75), red, 3);
    EXPECT_PRED3(near, small->pixel(105, 75), background, 3);
    // (188, 290) is close to half of the bar's (375, 580).
    EXPECT_PRED3(near, small->pixel(188, 290), green, 3);
}

// Counts the pixels brighter than the stage in columns [left, right) of rows [top, bottom).
int brightPixels(const SoftwareTarget& target, int left, int right, int top, int bottom) {
    int count = 0;
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x)
            count += target.pixel(x, y).r > 128;
    }
    return count;
}

class RendererOfText : public RendererOnFixture {
  protected:
    // A black stage, with white "88" at 40 pixels in a 300 by 100 box at (100, 100); each third of
    // the box is 100 pixels wide.
    RendererOfText() {
        stage.color = 0x000000;
        auto owned = std::make_unique<TextField>();
        owned->box = Rectangle{0, 0, 300, 100};
        owned->x = 100;
        owned->y = 100;
        owned->font = systemFont();
        owned->size = 40;
        owned->color = 0xffffff;
        owned->text = "88";
        field = static_cast<TextField*>(stage.addChild(std::move(owned)));
    }
    Stage stage;
    TextField* field = nullptr;
    SoftwareTarget target{640, 960};
    // `renderer` is declared after `target`, so `target` exists when `target.renderer()` is called
    // for it.
    Renderer renderer{target.renderer(), fixtureFolder()};
};

TEST_F(RendererOfText, AlignsTheTextInItsBox) {
    struct Case {
        TextAlign align;
        bool inLeftThird, inMiddleThird, inRightThird;
    };
    const Case cases[] = {
        {TextAlign::Left, true, false, false},
        {TextAlign::Center, false, true, false},
        {TextAlign::Right, false, false, true},
    };
    for (const Case& c : cases) {
        field->align = c.align;
        renderer.draw(stage, Letterbox::fit(640, 960, 640, 960));
        // Each alignment may light only its own third of the box.
        EXPECT_EQ(brightPixels(target, 100, 200, 100, 200) > 0, c.inLeftThird) << int(c.align);
        EXPECT_EQ(brightPixels(target, 200, 300, 100, 200) > 0, c.inMiddleThird) << int(c.align);
        EXPECT_EQ(brightPixels(target, 300, 400, 100, 200) > 0, c.inRightThird) << int(c.align);
        // Centred from top to bottom: nothing in the box's top and bottom fifths.
        EXPECT_EQ(brightPixels(target, 100, 400, 100, 120) + brightPixels(target, 100, 400, 180, 200), 0);
    }
}

TEST_F(RendererOfText, OpensTheFontAndRendersTheTextAheadOfItsFirstShowing) {
    // Hidden, the field is not rendered by `draw`, so the only render comes from preparing ahead.
    field->visible = false;
    const Letterbox letterbox = Letterbox::fit(640, 960, 640, 960);
    renderer.draw(stage, letterbox);
    renderer.prepareAhead(stage, letterbox, 0);
    renderer.finishPreparing();
    EXPECT_EQ(renderer.texts().openFonts(), 1u);
    EXPECT_EQ(renderer.texts().renders(), 1);
    field->visible = true;
    renderer.draw(stage, letterbox);
    // Shown later, the field uses the text rendered ahead.
    EXPECT_EQ(renderer.texts().renders(), 1);
    EXPECT_EQ(renderer.texts().openFonts(), 1u);
    EXPECT_GT(brightPixels(target, 100, 400, 100, 200), 0);
}

TEST_F(RendererOfText, AResizeStretchesTheTextUntilItsFontIsOpenAtTheNewSize) {
    // The first draw at scale 1 opens the font and makes render 1.
    renderer.draw(stage, Letterbox::fit(640, 960, 640, 960));
    // Half the size: the box at (50, 50), 150 by 50.
    const Letterbox half = Letterbox::fit(320, 480, 640, 960);
    // In the first pass, the half-size draw stretches the text it already has, so renders stay at
    // 1; holding the scale and finishing then make render 2, which the second pass draws without
    // rendering again.
    for (int rendersSoFar : {1, 2}) {
        renderer.draw(stage, half);
        EXPECT_EQ(renderer.texts().renders(), rendersSoFar);
        EXPECT_GT(brightPixels(target, 50, 200, 50, 100), 0);
        // Nothing lies above or below the box's rows 50 to 100.
        EXPECT_EQ(brightPixels(target, 0, 320, 0, 50) + brightPixels(target, 0, 320, 100, 480), 0);
        holdScale(renderer, stage, half);
        renderer.finishPreparing();
    }
}

TEST_F(RendererOfText, RendersATextOnlyWhenItChanges) {
    const Letterbox letterbox = Letterbox::fit(640, 960, 640, 960);
    renderer.draw(stage, letterbox);
    renderer.draw(stage, letterbox);
    // Drawing unchanged text again does not render it again.
    EXPECT_EQ(renderer.texts().renders(), 1);
    field->text = "89";
    renderer.draw(stage, letterbox);
    field->color = 0xff0000;
    renderer.draw(stage, letterbox);
    // The new text and the new colour each make one render: 1 + 2 = 3.
    EXPECT_EQ(renderer.texts().renders(), 3);
    EXPECT_GT(brightPixels(target, 100, 400, 100, 200), 0);
}
} // namespace
