/*
 * Tests the cache of art textures. keyFor turns a request into a key: SVG by size, bitmaps by file
 * alone, shrunk to the largest texture. texture() gives what is ready, or stretches another size
 * while the new one is made. prepare rasterises a frame's new art together, and rasteriseAhead
 * starts work that makeReady or finishAhead turn into textures. newSizes and dropOld swap a whole
 * scale. rasterisations() counts the rasters begun, so the tests can see that each piece of work
 * is done only once.
 */
#include "host/art/ArtCache.h"

#include "tests/host/support/HostTestSupport.h"

#include <gtest/gtest.h>

#include <thread>

namespace {
TEST(ArtCache, KeysSvgBySizeAndBitmapsByFileAlone) {
    using Key = ArtCache::Key;
    struct Case {
        const char* art;
        int width, height, maxWidth, maxHeight;
        Key expected;
    };
    // An upper-case .SVG is still sized; a PNG's key drops the size; a zero size becomes 1 by 1.
    // wall: 200 by 16384 in 8192 by 8192 halves to 100 by 8192. wide: 20000 by 10 in 16384 scales
    // by 0.8192 to 16384 by 8.192, kept as 8.
    const Case cases[] = {
        {"art/duck.svg", 72, 60, 0, 0, {"art/duck.svg", 72, 60}},
        {"art/DUCK.SVG", 72, 60, 0, 0, {"art/DUCK.SVG", 72, 60}},
        {"duck.png", 72, 60, 0, 0, {"duck.png", 0, 0}},
        {"art/dot.svg", 0, 0, 0, 0, {"art/dot.svg", 1, 1}},
        // Beyond the renderer's largest texture: shrunk to fit, keeping the shape.
        {"art/wall.svg", 200, 16384, 8192, 8192, {"art/wall.svg", 100, 8192}},
        {"art/wide.svg", 20000, 10, 16384, 16384, {"art/wide.svg", 16384, 8}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ArtCache::keyFor(c.art, c.width, c.height, c.maxWidth, c.maxHeight), c.expected) << c.art;
    }
}

class ArtCacheOnTarget : public ::testing::Test {
  protected:
    SoftwareTarget target{64, 64};
    // Draws onto a 64 by 64 software target and reads art from the fixture folder.
    ArtCache cache{target.renderer(), fixtureFolder()};
};

// The size of a texture, pixels.
SDL_Point sizeOf(SDL_Texture* texture) {
    SDL_Point size{};
    SDL_QueryTexture(texture, nullptr, nullptr, &size.x, &size.y);
    return size;
}

TEST_F(ArtCacheOnTarget, RasterisesEachArtOnceForEachSizeAndStretchesAnotherSizeMeanwhile) {
    // Nothing of this art exists yet to stretch, so the first request is made at once: one
    // rasterisation.
    SDL_Texture* first = cache.texture("art/red.svg", 100, 100);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(cache.texture("art/red.svg", 100, 100), first);
    EXPECT_EQ(cache.rasterisations(), 1);

    // A new size is not waited for: the size there is serves, stretched, until the new one is made ahead.
    EXPECT_EQ(cache.texture("art/red.svg", 50, 40), first);
    EXPECT_EQ(cache.rasterisations(), 1);
    EXPECT_FALSE(cache.settled());
    // Even with an empty list, the 50 by 40 asked for above is begun, taking the count to 2.
    cache.rasteriseAhead({});
    EXPECT_EQ(cache.rasterisations(), 2);
    // finishAhead turns the finished raster into a texture, so the next request finds it.
    cache.finishAhead();
    SDL_Texture* smaller = cache.texture("art/red.svg", 50, 40);
    ASSERT_NE(smaller, nullptr);
    EXPECT_NE(smaller, first);
    // The art keeps its own shape within the size asked for.
    EXPECT_EQ(sizeOf(smaller).x, 40);
    EXPECT_EQ(sizeOf(smaller).y, 40);
    EXPECT_EQ(cache.texture("art/red.svg", 100, 100), first);
    EXPECT_EQ(cache.rasterisations(), 2);
}

TEST_F(ArtCacheOnTarget, PreparesAFramesNewArtTogetherAndOnlyOnce) {
    WarningRecorder warnings;
    cache.texture("art/red.svg", 100, 100);
    cache.prepare({{"art/red.svg", 100, 100},
                   {"art/green.svg", 100, 50},
                   {"art/button.svg", 220, 90},
                   {"art/green.svg", 100, 50},
                   {"art/broken.svg", 10, 10},
                   {"art/broken.svg", 20, 20}});
    // red was cached, green is asked twice, broken fails once for both sizes.
    EXPECT_EQ(cache.rasterisations(), 5);
    ASSERT_EQ(warnings.lines.size(), 1u);
    EXPECT_NE(warnings.lines[0].find("art/broken.svg"), std::string::npos);

    // Prepared textures are served with no further rasterising, and the failed key stays null
    // without a second warning.
    EXPECT_NE(cache.texture("art/green.svg", 100, 50), nullptr);
    EXPECT_NE(cache.texture("art/button.svg", 220, 90), nullptr);
    EXPECT_EQ(cache.texture("art/broken.svg", 10, 10), nullptr);
    EXPECT_EQ(cache.rasterisations(), 5);
    EXPECT_EQ(warnings.lines.size(), 1u);
}

TEST_F(ArtCacheOnTarget, ArtRasterisedAheadIsMadeATextureWithoutRasterisingItAgain) {
    WarningRecorder warnings;
    cache.rasteriseAhead({{"art/red.svg", 100, 100}, {"art/broken.svg", 10, 10}});
    cache.rasteriseAhead({{"art/red.svg", 100, 100}, {"art/green.svg", 100, 50}});
    // red was under way already: begun once.
    EXPECT_EQ(cache.rasterisations(), 3);
    // Only button is new to the frame: red was under way, and green is taken once done or asked for.
    cache.prepare({{"art/red.svg", 100, 100}, {"art/button.svg", 220, 90}});
    EXPECT_EQ(cache.rasterisations(), 4);
    // red and green come from the work begun ahead; broken stays null, and its single warning is
    // all there is.
    for (const auto& [art, width, height] :
         {ArtKey{"art/red.svg", 100, 100}, ArtKey{"art/green.svg", 100, 50}})
        EXPECT_NE(cache.texture(art, width, height), nullptr) << art;
    EXPECT_EQ(cache.texture("art/broken.svg", 10, 10), nullptr);
    EXPECT_EQ(cache.rasterisations(), 4);
    EXPECT_EQ(warnings.lines.size(), 1u);
}

TEST_F(ArtCacheOnTarget, KeepsTexturesMadeBeforeItAsItsOwn) {
    // A raster made outside the cache, turned into a texture and handed to keep, which holds it
    // through TexturePtr.
    RasterBatch::Raster red = RasterBatch::rasterise(fixtureFolder(), {"art/red.svg", 100, 100});
    ASSERT_TRUE(red.surface) << red.error;
    SDL_Texture* made = SDL_CreateTextureFromSurface(target.renderer(), red.surface.get());
    cache.keep({"art/red.svg", 100, 100}, TexturePtr(made));
    // prepare finds the kept key and begins nothing, so the count stays at 0.
    cache.prepare({{"art/red.svg", 100, 100}});
    EXPECT_EQ(cache.texture("art/red.svg", 100, 100), made);
    EXPECT_EQ(cache.rasterisations(), 0);
    // Drawn as the art it rasterises itself is: blended over what lies below.
    SDL_BlendMode blend = SDL_BLENDMODE_NONE;
    SDL_GetTextureBlendMode(made, &blend);
    EXPECT_EQ(blend, SDL_BLENDMODE_BLEND);
}

TEST_F(ArtCacheOnTarget, MakesTexturesOfArtDoneAheadOneByOneWhenGivenNoTimeToSpare) {
    cache.rasteriseAhead({{"art/red.svg", 100, 100}, {"art/green.svg", 100, 50}, {"art/blue.svg", 80, 80}});
    int made = 0;
    while (made < 3) {
        // With no time to spare, each makeReady turns at most one finished raster into a texture;
        // yielding lets the rasterising go on between calls.
        const int now = cache.makeReady(0);
        ASSERT_LE(now, 1);
        made += now;
        std::this_thread::yield();
    }
    EXPECT_TRUE(cache.settled());
    EXPECT_EQ(cache.textures(), 3u);
    // All three made: nothing is left to turn into a texture.
    EXPECT_EQ(cache.makeReady(0), 0);
}

TEST_F(ArtCacheOnTarget, ANewOutputScaleKeepsTheOldTexturesUntilTheNewOnesAreMadeThenDropsThem) {
    SDL_Texture* red = cache.texture("art/red.svg", 100, 100);
    SDL_Texture* green = cache.texture("art/green.svg", 100, 50);
    // A new scale begins; the textures so far stay and serve until dropOld.
    cache.newSizes();
    const std::vector<ArtKey> twice{{"art/red.svg", 200, 200}, {"art/green.svg", 200, 100}};
    cache.rasteriseAhead(twice);
    // The two old rasters and the two new ones make four.
    EXPECT_EQ(cache.rasterisations(), 4);
    // Under way and not needed, as the old size stands in: not waited for.
    EXPECT_EQ(cache.texture("art/red.svg", 200, 200), red);
    EXPECT_EQ(cache.texture("art/green.svg", 200, 100), green);

    cache.finishAhead();
    EXPECT_EQ(cache.textures(), 4u);
    SDL_Texture* newRed = cache.texture("art/red.svg", 200, 200);
    EXPECT_EQ(sizeOf(newRed).x, 200);
    // Drops the two old textures; the two new ones, made at twice the size, remain.
    cache.dropOld();
    EXPECT_EQ(cache.textures(), 2u);
    EXPECT_EQ(cache.texture("art/red.svg", 200, 200), newRed);
    EXPECT_EQ(sizeOf(cache.texture("art/green.svg", 200, 100)).x, 200);
    EXPECT_EQ(cache.rasterisations(), 4);
}

TEST_F(ArtCacheOnTarget, BackToTheOldScaleBeforeTheNewArtIsMadeKeepsTheOldTextures) {
    SDL_Texture* red = cache.texture("art/red.svg", 100, 100);
    cache.newSizes();
    cache.rasteriseAhead({{"art/red.svg", 200, 200}});
    // The scale changes back before the 200 by 200 one is ever drawn; after dropOld only red at
    // 100 remains, the very texture from before, and no third raster is begun.
    cache.newSizes();
    // Asked for again at the old size, as the window's size comes back, before a frame draws it.
    cache.rasteriseAhead({{"art/red.svg", 100, 100}});
    cache.finishAhead();
    cache.dropOld();
    EXPECT_EQ(cache.textures(), 1u);
    EXPECT_EQ(cache.texture("art/red.svg", 100, 100), red);
    EXPECT_EQ(cache.rasterisations(), 2);
}

TEST_F(ArtCacheOnTarget, ArtThatCannotBeReadIsWarnedAboutOnceAndDrawsNothing) {
    WarningRecorder warnings;
    // Each is asked for twice, broken at two sizes: one warning for each file, in the order first
    // asked, and a missing bitmap warns like a missing SVG.
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(cache.texture("art/broken.svg", 10, 10), nullptr);
        EXPECT_EQ(cache.texture("art/broken.svg", 20, 20), nullptr);
        EXPECT_EQ(cache.texture("art/gone.svg", 10, 10), nullptr);
        EXPECT_EQ(cache.texture("gone.png", 10, 10), nullptr);
    }
    ASSERT_EQ(warnings.lines.size(), 3u);
    EXPECT_NE(warnings.lines[0].find("art/broken.svg"), std::string::npos);
    EXPECT_NE(warnings.lines[1].find("art/gone.svg"), std::string::npos);
    EXPECT_NE(warnings.lines[2].find("gone.png"), std::string::npos);
}
} // namespace
