/*
 * Tests ArtCache's keys, how often it rasterises, and its warnings. Keys come from
 * ArtCache::keyFor. Rasterisation counts are checked through texture, prepare, rasteriseAhead,
 * rasteriseEarly with adopt, and clear. A file that cannot be read gives one warning and a null
 * texture. The fixture draws on a 64 by 64 software target and reads art from the test fixture
 * folder.
 */
#include "host/ArtCache.h"

#include "HostTestSupport.h"

#include <gtest/gtest.h>

namespace {
TEST(ArtCache, KeysSvgBySizeAndBitmapsByFileAlone) {
    using Key = ArtCache::Key;
    struct Case {
        const char* art;
        int width, height, maxWidth, maxHeight;
        Key expected;
    };
    // Worked shrinks: 200 x 16384 under 8192 halves to 100 x 8192; 20000 x 10 under 16384 scales
    // by 0.8192 to 16384 x 8. An SVG in capitals is still keyed by size, a zero size becomes 1 x
    // 1, and a PNG's size is dropped.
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
    ArtCache cache{target.renderer(), fixtureFolder()};
};

TEST_F(ArtCacheOnTarget, RasterisesEachArtOnceForEachSize) {
    SDL_Texture* first = cache.texture("art/red.svg", 100, 100);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(cache.texture("art/red.svg", 100, 100), first);
    // The second request for the same art and size returns the cached texture, so the count of
    // real rasterisations stays at one.
    EXPECT_EQ(cache.rasterisations(), 1);

    SDL_Texture* smaller = cache.texture("art/red.svg", 50, 40);
    ASSERT_NE(smaller, nullptr);
    EXPECT_NE(smaller, first);
    EXPECT_EQ(cache.rasterisations(), 2);
    int width = 0, height = 0;
    SDL_QueryTexture(smaller, nullptr, nullptr, &width, &height);
    // The art keeps its own shape within the size asked for.
    EXPECT_EQ(width, 40);
    // red.svg comes out square, so a 50 x 40 request fits it into 40 x 40 rather than stretching
    // it.
    EXPECT_EQ(height, 40);

    cache.clear();
    ASSERT_NE(cache.texture("art/red.svg", 100, 100), nullptr);
    // clear drops every texture, so the same request rasterises a third time.
    EXPECT_EQ(cache.rasterisations(), 3);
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

    // After prepare, every key it was given is served from the cache: no new rasterisation and no
    // second warning for broken.svg.
    EXPECT_NE(cache.texture("art/green.svg", 100, 50), nullptr);
    EXPECT_NE(cache.texture("art/button.svg", 220, 90), nullptr);
    EXPECT_EQ(cache.texture("art/broken.svg", 10, 10), nullptr);
    EXPECT_EQ(cache.rasterisations(), 5);
    EXPECT_EQ(warnings.lines.size(), 1u);
}

TEST_F(ArtCacheOnTarget, ArtRasterisedAheadIsMadeATextureWithoutRasterisingItAgain) {
    WarningRecorder warnings;
    // Across both calls, red, broken and green are begun, red only once, which gives the count of
    // 3.
    cache.rasteriseAhead({{"art/red.svg", 100, 100}, {"art/broken.svg", 10, 10}});
    cache.rasteriseAhead({{"art/red.svg", 100, 100}, {"art/green.svg", 100, 50}});
    // red was under way already: begun once.
    EXPECT_EQ(cache.rasterisations(), 3);
    // Only button is new to the frame: red was under way, and green is taken once done or asked for.
    cache.prepare({{"art/red.svg", 100, 100}, {"art/button.svg", 220, 90}});
    // Only button.svg is new, so the count goes from 3 to 4.
    EXPECT_EQ(cache.rasterisations(), 4);
    for (const auto& [art, width, height] :
         {ArtKey{"art/red.svg", 100, 100}, ArtKey{"art/green.svg", 100, 50}})
        EXPECT_NE(cache.texture(art, width, height), nullptr) << art;
    EXPECT_EQ(cache.texture("art/broken.svg", 10, 10), nullptr);
    EXPECT_EQ(cache.rasterisations(), 4);
    EXPECT_EQ(warnings.lines.size(), 1u);
}

TEST_F(ArtCacheOnTarget, TakesOverArtBegunBeforeThereWasARenderer) {
    // Keyed as the cache keys them: each request once, a bitmap by its file alone.
    const auto bitmaps =
        ArtCache::rasteriseEarly(fixtureFolder(), {{"gone.png", 30, 30}, {"gone.png", 60, 60}});
    // Both sizes of gone.png collapse to the one key {"gone.png", 0, 0}.
    EXPECT_EQ(bitmaps->size(), 1u);
    EXPECT_TRUE(bitmaps->holds({"gone.png", 0, 0}));

    cache.adopt(ArtCache::rasteriseEarly(
        fixtureFolder(), {{"art/red.svg", 100, 100}, {"art/red.svg", 100, 100}, {"art/green.svg", 100, 50}}));
    // The duplicate red request is begun once, so red and green make 2, and adopt adds none.
    EXPECT_EQ(cache.rasterisations(), 2);
    cache.prepare({{"art/red.svg", 100, 100}});
    EXPECT_NE(cache.texture("art/green.svg", 100, 50), nullptr);
    EXPECT_EQ(cache.rasterisations(), 2);

    // Art under way at a scale that is gone is dropped with the textures.
    cache.rasteriseAhead({{"art/blue.svg", 100, 100}});
    cache.clear();
    EXPECT_NE(cache.texture("art/blue.svg", 100, 100), nullptr);
    // blue was begun before clear, so it is dropped and rasterised again, taking the count from 3
    // to 4.
    EXPECT_EQ(cache.rasterisations(), 4);
}

TEST_F(ArtCacheOnTarget, ArtThatCannotBeReadIsWarnedAboutOnceAndDrawsNothing) {
    WarningRecorder warnings;
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(cache.texture("art/broken.svg", 10, 10), nullptr);
        EXPECT_EQ(cache.texture("art/broken.svg", 20, 20), nullptr);
        EXPECT_EQ(cache.texture("art/gone.svg", 10, 10), nullptr);
        EXPECT_EQ(cache.texture("gone.png", 10, 10), nullptr);
    }
    // Eight lookups over two passes give three warnings: one per file, whatever the size, with the
    // two broken.svg sizes sharing one.
    ASSERT_EQ(warnings.lines.size(), 3u);
    EXPECT_NE(warnings.lines[0].find("art/broken.svg"), std::string::npos);
    EXPECT_NE(warnings.lines[1].find("art/gone.svg"), std::string::npos);
    EXPECT_NE(warnings.lines[2].find("gone.png"), std::string::npos);
}
} // namespace
