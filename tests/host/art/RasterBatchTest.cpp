/*
 * Tests `RasterBatch`, which rasterises a list of art keys from an assets folder and hands each
 * result out once through `take`, either as a surface at the key's size or as an error text. The
 * static `rasterise` must refuse files that are not small regular files, headers that ask for too
 * many pixels, and bitmaps that are not PNG, and it must do so before decoding. A batch dropped
 * with results not yet taken must free them.
 */
#include "host/art/RasterBatch.h"

#include "tests/host/support/HostTestSupport.h"
#include "tests/runtime/support/TinyPng.h"
#include "tests/support/OddFiles.h"
#include "tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {
TEST(RasterBatch, GivesEachPictureOnceAtItsSizeWithTheReasonForThoseThatFail) {
    // `red.svg` at two sizes counts as two pictures; `broken.svg` cannot be drawn and `gone.svg`
    // does not exist.
    RasterBatch batch(fixtureFolder(), {{"art/red.svg", 40, 40},
                                        {"art/green.svg", 100, 50},
                                        {"art/red.svg", 10, 10},
                                        {"art/broken.svg", 10, 10},
                                        {"art/gone.svg", 10, 10}});
    // `size` counts the failures as well.
    EXPECT_EQ(batch.size(), 5u);
    EXPECT_TRUE(batch.holds({"art/green.svg", 100, 50}));
    // `holds` matches the whole key, so one pixel more in height is another picture.
    EXPECT_FALSE(batch.holds({"art/green.svg", 100, 51}));

    std::set<ArtKey> taken;
    // The loop ends when `take` gives nothing.
    while (auto raster = batch.take(true)) {
        EXPECT_TRUE(taken.insert(raster->key).second) << raster->key.art << " given twice";
        // Once taken, a key is no longer held.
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
    // With everything taken, `take` gives nothing.
    EXPECT_FALSE(batch.take(false));
}

TEST(RasterBatch, ArtThatIsNotASmallRegularFileOrHasTooManyPixelsIsRefusedWithoutDecoding) {
    TemporaryFolder assets;
    std::filesystem::create_directories(assets.path() / "art");
    std::vector<std::pair<std::string, std::string>> cases;
    // Opened for a blocking read, a FIFO would hold a worker, and with it the program's exit, up for good.
    for (const char* kind : {"svg", "png"}) {
        // Each kind is tested against its own size limit.
        const std::size_t limit =
            kind == std::string("svg") ? RasterBatch::maxSvgFileBytes : RasterBatch::maxBitmapFileBytes;
        for (const auto& [what, make, problem] : oddFiles(100'000'000, limit)) {
            // The name takes the current count of cases, so names stay distinct across both kinds.
            const std::string art = "art/odd" + std::to_string(cases.size()) + "." + kind;
            make(assets.path() / art);
            // The expected error is the problem text with "it " in front.
            cases.emplace_back(art, "it " + problem);
        }
    }
    // Small files whose headers ask for pictures of billions of bytes, and the largest one decoded.
    const int side = static_cast<int>(RasterBatch::maxBitmapSide);
    writeTinyPng(assets.path() / "art/wide.png", side + 1, 1);
    writeTinyPng(assets.path() / "art/tall.png", 1, side + 1);
    writeTinyPng(assets.path() / "art/widest.png", side, 1);
    cases.emplace_back("art/wide.png", "it is 4097 x 1 pixels; at most 4096 a side is read");
    cases.emplace_back("art/tall.png", "it is 1 x 4097 pixels; at most 4096 a side is read");
    // A picture at exactly the limit is accepted: an empty problem means a surface is expected.
    cases.emplace_back("art/widest.png", "");
    // Another format under a bitmap's name, whose header says nothing of its size here.
    std::ofstream(assets.path() / "art/gif.png", std::ios::binary) << "GIF89a\x01\x00\x01\x00\x00\x00\x00;";
    cases.emplace_back("art/gif.png", "it is not a PNG picture");

    for (const auto& [art, problem] : cases) {
        // Each file is rasterised alone at 10 by 10.
        const RasterBatch::Raster raster = RasterBatch::rasterise(assets.path(), {art, 10, 10});
        EXPECT_EQ(raster.error, problem) << art;
        // A surface is expected exactly when no problem is expected.
        EXPECT_EQ(raster.surface == nullptr, !problem.empty()) << art;
    }
}

// Forty sizes of the button, up to 880 by 360, leave work not taken, or not yet begun, when the
// batch is destroyed.
TEST(RasterBatch, CanBeDroppedWithPicturesNotTakenOrNotBegun) {
    // Fewer pictures taken than made: the rest are freed with the batch (the sanitizers watch).
    std::vector<ArtKey> keys;
    for (int size = 1; size <= 40; ++size)
        keys.push_back({"art/button.svg", 22 * size, 9 * size});
    RasterBatch batch(fixtureFolder(), keys);
    ASSERT_TRUE(batch.take(true));
    EXPECT_FALSE(batch.empty());
}

// A batch of no keys is empty at once, and `take` gives nothing.
TEST(RasterBatch, OfNoPicturesIsEmptyAtOnce) {
    RasterBatch batch(fixtureFolder(), {});
    EXPECT_TRUE(batch.empty());
    EXPECT_FALSE(batch.take(true));
}
} // namespace
