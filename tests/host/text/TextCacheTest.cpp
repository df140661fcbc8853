/*
 * Tests TextCache, which renders text to textures for a renderer and keeps them keyed by text,
 * font, pixel size and colour. Fonts are opened per path and size, either ahead through
 * prepareFonts then finishFonts, or one per makeFontReady call. While a size's font is not open, a
 * text already rendered with the same words and colour at another size is handed out instead.
 * Rendered texts last until a frame ends in which they were not asked for. A font that cannot be
 * opened gives one warning and null results.
 */
#include "host/text/TextCache.h"

#include "tests/host/support/HostTestSupport.h"
#include "tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

namespace {
class TextCacheOnTarget : public ::testing::Test {
  protected:
    TextCache::Key key(std::string text, int size = 32, std::uint32_t color = 0xffffff) const {
        return {std::move(text), systemFont(), size, color};
    }

    SoftwareTarget target{64, 64};
    // Declared after target, so the cache is built with a live renderer and destroyed before it.
    std::unique_ptr<TextCache> cache = std::make_unique<TextCache>(target.renderer(), fixtureFolder());
};

TEST_F(TextCacheOnTarget, RendersATextAgainOnlyWhenWhatItShowsChanges) {
    const TextCache::Rendered* zero = cache->text(key("0"));
    ASSERT_NE(zero, nullptr);
    ASSERT_NE(zero->texture, nullptr);
    EXPECT_GT(zero->width, 0);
    EXPECT_GT(zero->height, 0);
    // Asking again for the same key returns the same entry without rendering.
    EXPECT_EQ(cache->text(key("0")), zero);
    EXPECT_EQ(cache->renders(), 1);

    cache->text(key("1"));
    cache->text(key("1", 32, 0xff0000));
    // At a size whose font is open (else another size stands in while it opens).
    cache->prepareFonts({{systemFont(), 48}});
    cache->finishFonts();
    cache->text(key("1", 48, 0xff0000));
    // "0", "1" in white, "1" in red, and "1" in red at 48 are four different keys, so four
    // renders.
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
    // "Score" is asked for after the first endFrame, so it survives the second. "12" is not asked
    // for, so it is dropped.
    EXPECT_EQ(cache->text(key("Score")), kept);
    cache->endFrame();
    EXPECT_EQ(cache->renders(), 2);
    cache->text(key("12")); // not asked for in the last frame: gone, so rendered anew
    EXPECT_EQ(cache->renders(), 3);
}

TEST_F(TextCacheOnTarget, ATextRenderedAheadIsKeptUntilItIsAskedForOnce) {
    // renderAhead does not open fonts itself. It renders only when the key's font is already open.
    EXPECT_FALSE(cache->renderAhead(key("7"))) << "its font is not open yet: not opened for it";
    cache->prepareFonts({{systemFont(), 32}});
    cache->finishFonts();
    EXPECT_TRUE(cache->renderAhead(key("7")));
    // Gives false when the text is already held.
    EXPECT_FALSE(cache->renderAhead(key("7")));
    cache->endFrame();
    // A text rendered ahead stays even though it is not asked for across two frame ends.
    cache->endFrame();
    EXPECT_NE(cache->text(key("7")), nullptr);
    EXPECT_EQ(cache->renders(), 1);
    cache->endFrame();
    cache->endFrame();
    cache->text(key("7"));
    EXPECT_EQ(cache->renders(), 2) << "once shown, it goes as any text does";
}

TEST_F(TextCacheOnTarget, ATextAtASizeWhoseFontIsNotOpenIsGivenAtAnotherSizeMeanwhile) {
    const TextCache::Rendered* small = cache->text(key("12", 32));
    ASSERT_NE(small, nullptr);
    EXPECT_EQ(small->pixelSize, 32);
    // The 32-pixel entry is returned for the 64-pixel key, for the caller to stretch.
    EXPECT_EQ(cache->text(key("12", 64)), small) << "to be stretched until the font is open at 64";
    EXPECT_EQ(cache->openFonts(), 1u);
    // Each call opens one pending font; here it is the one at 64.
    EXPECT_TRUE(cache->makeFontReady());
    EXPECT_EQ(cache->openFonts(), 2u);
    const TextCache::Rendered* large = cache->text(key("12", 64));
    ASSERT_NE(large, nullptr);
    EXPECT_EQ(large->pixelSize, 64);
    EXPECT_GT(large->width, small->width);
    // In another colour nothing stands in: rendered at once, with its font opened for it.
    EXPECT_EQ(cache->text(key("12", 48, 0xff0000))->pixelSize, 48);
    EXPECT_EQ(cache->renders(), 3);
}

TEST_F(TextCacheOnTarget, AMissingFontIsOneWarningAndAnEmptyTextDrawsNothing) {
    WarningRecorder warnings;
    for (const char* text : {"a", "b", "c"})
        EXPECT_EQ(cache->text({text, "fonts/none.ttf", 20, 0}), nullptr);
    EXPECT_EQ(warnings.lines.size(), 1u);
    EXPECT_EQ(cache->text(key("")), nullptr);
    EXPECT_EQ(cache->renders(), 0);
}

TEST_F(TextCacheOnTarget, OpensTheFontsAMovieNeedsAheadAndLaterSizesOneACall) {
    WarningRecorder warnings;
    cache->prepareFonts({{systemFont(), 32}, {"fonts/none.ttf", 20}, {systemFont(), 48}});
    cache->finishFonts();
    // Sizes 32 and 48 of the system font open, and the missing font fails with one warning.
    EXPECT_EQ(cache->openFonts(), 2u);
    ASSERT_EQ(warnings.lines.size(), 1u);
    EXPECT_NE(warnings.lines[0].find("fonts/none.ttf"), std::string::npos);
    ASSERT_NE(cache->text(key("0", 32)), nullptr);
    ASSERT_NE(cache->text(key("0", 48)), nullptr);
    EXPECT_EQ(cache->openFonts(), 2u) << "no font opened for a text";
    // A font that failed to open is not tried again, and it warns no more.
    EXPECT_EQ(cache->text({"a", "fonts/none.ttf", 20, 0}), nullptr);
    EXPECT_EQ(warnings.lines.size(), 1u);

    // Sizes asked for once SDL_ttf runs, as after a resize: one font a call.
    cache->prepareFonts({{systemFont(), 64}, {systemFont(), 32}, {systemFont(), 96}});
    // 32 is already open, so only 64 and 96 remain. Two calls open one each, and a third finds
    // nothing to open.
    EXPECT_TRUE(cache->makeFontReady());
    EXPECT_EQ(cache->openFonts(), 3u);
    EXPECT_TRUE(cache->makeFontReady());
    EXPECT_FALSE(cache->makeFontReady());
    EXPECT_EQ(cache->openFonts(), 4u);
}

TEST_F(TextCacheOnTarget, AFontCutShortIsOneWarningRatherThanBlankTexts) {
    TemporaryFolder folder;
    const std::string font = readText(systemFont());
    // Writing half the file gives a font file that is cut short.
    writeText(folder.path() / "cut.ttf", font.substr(0, font.size() / 2));
    const std::string cut = (folder.path() / "cut.ttf").string();
    WarningRecorder warnings;
    // Opened for a text, and ahead on the worker.
    for (const char* text : {"a", "b"})
        EXPECT_EQ(cache->text({text, cut, 20, 0}), nullptr);
    TextCache ahead(target.renderer(), fixtureFolder());
    ahead.prepareFonts({{cut, 20}, {cut, 30}});
    ahead.finishFonts();
    EXPECT_EQ(ahead.openFonts(), 0u);
    // The two texts and two prepared sizes give two warnings in all, each naming the cut file.
    ASSERT_EQ(warnings.lines.size(), 2u);
    for (const std::string& line : warnings.lines)
        EXPECT_NE(line.find("cut.ttf\": it is cut short"), std::string::npos) << line;
}

} // namespace
