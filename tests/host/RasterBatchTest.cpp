/*
 * Tests a batch that rasterises a list of art keys and hands each result out through take().
 * holds() tells whether a key is still to be handed out. A picture that cannot be made comes back
 * with a null surface and a reason.
 */
#include "host/RasterBatch.h"

#include "HostTestSupport.h"

#include <gtest/gtest.h>

#include <set>

namespace {
TEST(RasterBatch, GivesEachPictureOnceAtItsSizeWithTheReasonForThoseThatFail) {
    // red.svg at two sizes makes two keys, so five rasters are due. broken and gone are the two
    // meant to fail.
    RasterBatch batch(fixtureFolder(), {{"art/red.svg", 40, 40},
                                        {"art/green.svg", 100, 50},
                                        {"art/red.svg", 10, 10},
                                        {"art/broken.svg", 10, 10},
                                        {"art/gone.svg", 10, 10}});
    EXPECT_EQ(batch.size(), 5u);
    EXPECT_TRUE(batch.holds({"art/green.svg", 100, 50}));
    EXPECT_FALSE(batch.holds({"art/green.svg", 100, 51}));

    std::set<ArtKey> taken;
    // The loop ends only when take gives nothing back, which must come after all five keys.
    while (auto raster = batch.take(true)) {
        EXPECT_TRUE(taken.insert(raster->key).second) << raster->key.art << " given twice";
        // A key once taken is no longer held, so holds() covers only what is still to come.
        EXPECT_FALSE(batch.holds(raster->key));
        if (raster->key.art == "art/broken.svg" || raster->key.art == "art/gone.svg") {
            EXPECT_EQ(raster->surface, nullptr);
            EXPECT_FALSE(raster->error.empty()) << raster->key.art;
        } else {
            ASSERT_NE(raster->surface, nullptr) << raster->key.art << ": " << raster->error;
            EXPECT_EQ(raster->surface->w, raster->key.width);
            EXPECT_EQ(raster->surface->h, raster->key.height);
        }
    }
    EXPECT_EQ(taken.size(), 5u);
    EXPECT_TRUE(batch.empty());
    EXPECT_FALSE(batch.take(false));
}

TEST(RasterBatch, CanBeDroppedWithPicturesNotTakenOrNotBegun) {
    // Fewer pictures taken than made: the rest are freed with the batch (the sanitizers watch).
    std::vector<ArtKey> keys;
    // Forty sizes of one art, from 22 by 9 up to 880 by 360, so most are still being made or not
    // yet begun when the batch is dropped.
    for (int size = 1; size <= 40; ++size)
        keys.push_back({"art/button.svg", 22 * size, 9 * size});
    RasterBatch batch(fixtureFolder(), keys);
    ASSERT_TRUE(batch.take(true));
    EXPECT_FALSE(batch.empty());
}

TEST(RasterBatch, OfNoPicturesIsEmptyAtOnce) {
    RasterBatch batch(fixtureFolder(), {});
    EXPECT_TRUE(batch.empty());
    EXPECT_FALSE(batch.take(true));
}
} // namespace
