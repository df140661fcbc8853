/*
 * Tests a cache of rendered texts keyed by text, font, pixel size and colour. The counters
 * renders() and openFonts() show when work is really done, and endFrame() decides which entries
 * live on. A font that is missing or cut short gives one warning and null results rather than
 * blank textures.
 */
#include "host/TextCache.h"

#include "HostTestSupport.h"
#include "tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

namespace {
class TextCacheOnTarget : public ::testing::Test {
  protected:
    // Defaults to the system font at 32 pixels in white, so each test names only what differs.
    TextCache::Key key(std::string text, int size = 32, std::uint32_t color = 0xffffff) const {
        return {std::move(text), systemFont(), size, color};
    }

    SoftwareTarget target{64, 64};
    std::unique_ptr<TextCache> cache = std::make_unique<TextCache>(target.renderer(), fixtureFolder());
};

TEST_F(TextCacheOnTarget, RendersATextAgainOnlyWhenWhatItShowsChanges) {
    const TextCache::Rendered* zero = cache->text(key("0"));
    ASSERT_NE(zero, nullptr);
    ASSERT_NE(zero->texture, nullptr);
    EXPECT_GT(zero->width, 0);
    EXPECT_GT(zero->height, 0);
    // The same key again gives the same Rendered pointer and no second render.
    EXPECT_EQ(cache->text(key("0")), zero);
    EXPECT_EQ(cache->renders(), 1);

    cache->text(key("1"));
    // Colour alone, or size alone, makes a new key: "1" white, "1" red and "1" red at 48 are three
    // renders on top of "0", four in all.
    cache->text(key("1", 32, 0xff0000));
    cache->text(key("1", 48, 0xff0000));
    EXPECT_EQ(cache->renders(), 4);
    // One font for each pixel size.
    EXPECT_EQ(cache->openFonts(), 2u);
    EXPECT_EQ(cache->text(key("0")), zero);
    EXPECT_EQ(cache->renders(), 4);
}

TEST_F(TextCacheOnTarget, KeepsTheTextsOfTheLastFrameOnly) {
    const TextCache::Rendered* kept = cache->text(key("Score"));
    cache->text(key("12"));
    cache->endFrame();
    EXPECT_EQ(cache->text(key("Score")), kept);
    // Score was asked for since the last endFrame and 12 was not, so this end of frame keeps the
    // one and drops the other.
    cache->endFrame();
    EXPECT_EQ(cache->renders(), 2);
    cache->text(key("12")); // not asked for in the last frame: gone, so rendered anew
    EXPECT_EQ(cache->renders(), 3);
}

TEST_F(TextCacheOnTarget, AMissingFontIsOneWarningAndAnEmptyTextDrawsNothing) {
    WarningRecorder warnings;
    for (const char* text : {"a", "b", "c"})
        EXPECT_EQ(cache->text({text, "fonts/none.ttf", 20, 0}), nullptr);
    EXPECT_EQ(warnings.lines.size(), 1u);
    // An empty text gives null without a render, so renders() stays at 0.
    EXPECT_EQ(cache->text(key("")), nullptr);
    EXPECT_EQ(cache->renders(), 0);
}

TEST_F(TextCacheOnTarget, AFontCutShortIsOneWarningRatherThanBlankTexts) {
    TemporaryFolder folder;
    const std::string font = readText(systemFont());
    // Half the system font's bytes make a file whose tables run past its end.
    writeText(folder.path() / "cut.ttf", font.substr(0, font.size() / 2));
    WarningRecorder warnings;
    for (const char* text : {"a", "b"})
        EXPECT_EQ(cache->text({text, (folder.path() / "cut.ttf").string(), 20, 0}), nullptr);
    ASSERT_EQ(warnings.lines.size(), 1u);
    EXPECT_NE(warnings.lines[0].find("cut.ttf\": it is cut short"), std::string::npos) << warnings.lines[0];
}
} // namespace
