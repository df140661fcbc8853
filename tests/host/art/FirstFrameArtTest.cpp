/*
 * Checks that the art rasterised before the first frame is written to a cache file and, on the
 * next start, read back instead of rasterised again. It also checks that a file not holding
 * exactly this art, at these sizes and from this rasteriser is ignored and made again. The fixture
 * copies the fixture art into a temporary assets folder and draws into a 128 by 128 ARGB surface
 * through a software renderer. Each `start` builds a new `ArtCache`, lets `FirstFrameArt` finish
 * into it, waits for the cache file and reports whether the textures came from that file. `drawn`
 * reads back the raw bytes so that two runs can be compared exactly.
 */
#include "host/art/FirstFrameArt.h"

#include "host/art/ImageLibrary.h"

#include "tests/host/support/HostTestSupport.h"
#include "tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <functional>
#include <vector>

namespace {
namespace fs = std::filesystem;

// Copies of the fixture art, a cache file beside them, and a software renderer drawing into pixels.
class FirstFrameArtTest : public ::testing::Test {
  protected:
    // The art is copied into the temporary folder so that a case can edit an art file without
    // touching the shared fixture.
    void SetUp() override {
        useHeadlessSdl();
        fs::create_directories(assets / "art");
        fs::copy(fixtureFolder() / "art", assets / "art", fs::copy_options::recursive);
        // The renderer is null whenever the surface is null, so these two checks stop the test if
        // either could not be made.
        ASSERT_NE(target, nullptr);
        ASSERT_NE(renderer, nullptr);
    }
    void TearDown() override {
        // The renderer is destroyed before the surface it draws into.
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(target);
    }

    // Makes the textures of `keys` the way the program does before its first frame, into a new art cache,
    // and waits for the cache file; returns whether they came from the file.
    bool start(const std::vector<ArtKey>& keys) {
        // The order is construct, then make a new cache, then `finish`, then wait, because
        // `rasterisations()` on `art` must count only this start.
        FirstFrameArt first(assets, keys, cacheFile);
        art = std::make_unique<ArtCache>(renderer, assets);
        first.finish(renderer, *art);
        // Waiting lets the next start, and the checks on the file, see the file this start wrote.
        first.waitForCacheFile();
        return first.foundInCache();
    }
    // The pixels of the art drawn from the last start's cache, whole, on black.
    std::vector<Uint8> drawn(const ArtKey& key) {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        // Every key is at most 120 wide and 100 high, so the whole picture fits in the 128 by 128
        // target, and the rest stays black.
        const SDL_Rect whole{0, 0, key.width, key.height};
        SDL_RenderCopy(renderer, art->texture(key.art, key.width, key.height), nullptr, &whole);
        const auto* pixels = static_cast<const Uint8*>(target->pixels);
        // The copy holds `pitch * h` bytes, which is 512 * 128 for 128 pixels of 4 bytes each, so
        // equal vectors mean every pixel matched.
        return {pixels, pixels + target->pitch * target->h};
    }

    TemporaryFolder folder;
    const fs::path assets = folder.path() / "assets";
    // The folders above the file are not made by the fixture, so a file appearing here shows that
    // the start made them.
    const fs::path cacheFile = folder.path() / "cache" / "skimora" / "first-frame";
    const std::vector<ArtKey> keys{{"art/red.svg", 100, 100}, {"art/button.svg", 120, 50}};
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 128, 128, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = target ? SDL_CreateSoftwareRenderer(target) : nullptr;
    std::unique_ptr<ArtCache> art;
};

// The first start finds no file and writes one; the second start must draw the same bytes without
// rasterising anything.
TEST_F(FirstFrameArtTest, ArtKeptInTheCacheIsThePictureRasterisedAndIsNotRasterisedAgain) {
    EXPECT_FALSE(start(keys));
    ASSERT_TRUE(fs::is_regular_file(cacheFile));
    std::vector<std::vector<Uint8>> rasterised;
    for (const ArtKey& key : keys)
        rasterised.push_back(drawn(key));

    EXPECT_TRUE(start(keys));
    for (std::size_t i = 0; i < keys.size(); ++i)
        EXPECT_EQ(drawn(keys[i]), rasterised[i]) << keys[i].art;
    EXPECT_EQ(art->rasterisations(), 0);
    // Each once, as the art cache keys them.
    EXPECT_TRUE(start({keys[0], keys[1], keys[0]}));
}

// Each case starts twice so that a valid file exists, changes something, and expects one rejected
// start that still gives every texture, then a start that accepts the file made again.
TEST_F(FirstFrameArtTest, AFileThatDoesNotHoldThisArtWholeIsIgnoredAndMadeAgain) {
    struct Case {
        const char* what;
        std::function<void()> change;
        std::vector<ArtKey> keys;
    };
    // The file is read when the lambda is called, so each case sees the file as it is at that
    // moment.
    const auto bytes = [&] { return readText(cacheFile); };
    const Case cases[] = {
        {"an art file changed",
         [&] { writeText(assets / "art/red.svg", readText(assets / "art/red.svg") + "<!-- -->"); }, keys},
        {"another size", [] {}, {{"art/red.svg", 101, 100}, keys[1]}},
        {"other art", [] {}, {keys[0]}},
        {"cut short", [&] { fs::resize_file(cacheFile, fs::file_size(cacheFile) - 100); }, keys},
        {"longer", [&] { writeText(cacheFile, bytes() + "x"); }, keys},
        {"a damaged header",
         [&] {
             // One bit is flipped at offset 40, inside what the case calls the header.
             std::string b = bytes();
             b[40] ^= 1;
             writeText(cacheFile, b);
         },
         keys},
        {"garbage", [&] { writeText(cacheFile, "skimora garbage"); }, keys},
        {"empty", [&] { writeText(cacheFile, ""); }, keys},
        {"a FIFO",
         [&] {
             // `mkfifo` fails on a path that already exists, so the regular file is removed first.
             fs::remove(cacheFile);
             ::mkfifo(cacheFile.c_str(), 0600);
         },
         keys},
        {"another rasteriser",
         [&] {
             // Blank surfaces are written under the right keys and the real art hashes, so the
             // last argument, which is different here, is the only thing that marks the file as
             // foreign.
             SDL_Surface* red = SDL_CreateRGBSurfaceWithFormat(0, 100, 100, 32, SDL_PIXELFORMAT_ABGR8888);
             SDL_Surface* button = SDL_CreateRGBSurfaceWithFormat(0, 120, 50, 32, SDL_PIXELFORMAT_ABGR8888);
             ASSERT_TRUE(RasterFile::write(
                 cacheFile, {{keys[0], red}, {keys[1], button}},
                 {*RasterFile::fileHash(assets / keys[0].art), *RasterFile::fileHash(assets / keys[1].art)},
                 "1 2 /no/such/libSDL2_image.so"));
             // The surfaces are freed here, after `write` has returned.
             SDL_FreeSurface(red);
             SDL_FreeSurface(button);
         },
         keys},
    };
    // `start(keys)` runs first because the previous case may have left a file holding other keys.
    for (const Case& c : cases) {
        start(keys);
        ASSERT_TRUE(start(keys)) << c.what << ": the file of the run before holds it";
        c.change();
        EXPECT_FALSE(start(c.keys)) << c.what;
        for (const ArtKey& key : c.keys)
            EXPECT_NE(art->texture(key.art, key.width, key.height), nullptr) << c.what;
        EXPECT_TRUE(start(c.keys)) << c.what << ": made again";
    }
}

// A bit 7 bytes from the end is flipped, leaving the header whole, so the start still reports the
// file as found.
TEST_F(FirstFrameArtTest, DamagedPixelsAreRasterisedAgainAndTheFileMadeAgain) {
    start(keys);
    std::vector<std::vector<Uint8>> rasterised;
    for (const ArtKey& key : keys)
        rasterised.push_back(drawn(key));
    std::string bytes = readText(cacheFile);
    // `0x10` flips bit 4 of that byte.
    bytes[bytes.size() - 7] ^= 0x10;
    writeText(cacheFile, bytes);

    // Its header is whole: the damage is found as the pixels are read.
    EXPECT_TRUE(start(keys));
    for (std::size_t i = 0; i < keys.size(); ++i)
        EXPECT_EQ(drawn(keys[i]), rasterised[i]) << keys[i].art;
    // The damaged pixels were rasterised again, and the file was written anew.
    EXPECT_NE(readText(cacheFile), bytes);
    EXPECT_TRUE(start(keys));
    for (std::size_t i = 0; i < keys.size(); ++i)
        EXPECT_EQ(drawn(keys[i]), rasterised[i]) << keys[i].art;
}

// One unreadable picture stops the file from being written at all, while the good art still gets
// its texture and exactly one warning is recorded.
TEST_F(FirstFrameArtTest, ArtThatCannotBeDrawnIsLeftToTheArtCacheAndNothingIsKept) {
    WarningRecorder warnings;
    const std::vector<ArtKey> withBroken{keys[0], {"art/broken.svg", 10, 10}};
    EXPECT_FALSE(start(withBroken));
    EXPECT_NE(art->texture(keys[0].art, keys[0].width, keys[0].height), nullptr);
    EXPECT_EQ(art->texture("art/broken.svg", 10, 10), nullptr);
    EXPECT_FALSE(fs::exists(cacheFile));
    EXPECT_EQ(warnings.lines.size(), 1u);
}

// With an empty cache path, nothing is kept and no cache folder is created.
TEST_F(FirstFrameArtTest, WithoutACacheFolderNothingIsKept) {
    FirstFrameArt first(assets, keys, {});
    ArtCache cache(renderer, assets);
    first.finish(renderer, cache);
    first.waitForCacheFile();
    EXPECT_FALSE(first.foundInCache());
    EXPECT_NE(cache.texture(keys[0].art, keys[0].width, keys[0].height), nullptr);
    EXPECT_FALSE(fs::exists(folder.path() / "cache"));
}

} // namespace
