/*
 * Tests the cache helpers: where cacheFolder puts the cache for a given environment lookup, how
 * replaceCacheFile writes a file's parts as one whole and makes its folders, and how keepVerdict
 * and keptVerdict store a RendererKind tied to an identity text. A kept verdict is refused for any
 * other identity and for a damaged file.
 */
#include "host/platform/CacheFolder.h"
#include "host/window/RendererVerdict.h"

#include "tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {
namespace fs = std::filesystem;

TEST(CacheFiles, TheFolderFollowsTheXdgRules) {
    struct Case {
        std::map<std::string, std::string> environment;
        fs::path folder;
    };
    // Only an absolute XDG_CACHE_HOME is taken. A relative one falls back to HOME/.cache, and an
    // empty or unset HOME gives an empty path.
    const Case cases[] = {
        {{{"XDG_CACHE_HOME", "/c"}, {"HOME", "/h"}}, "/c/skimora"},
        {{{"XDG_CACHE_HOME", "relative"}, {"HOME", "/h"}}, "/h/.cache/skimora"},
        {{{"HOME", "/h"}}, "/h/.cache/skimora"},
        {{{"HOME", ""}}, ""},
        {{}, ""},
    };
    for (const Case& c : cases) {
        // Answers like getenv over the case's map, giving nullptr for a name the case does not
        // set.
        const auto environment = [&](const char* name) -> const char* {
            const auto found = c.environment.find(name);
            return found == c.environment.end() ? nullptr : found->second.c_str();
        };
        EXPECT_EQ(cacheFolder(environment), c.folder);
    }
}

TEST(CacheFiles, AReplacedFileIsWholeAndItsFolderIsMade) {
    TemporaryFolder folder;
    const fs::path file = folder.path() / "deep" / "er" / "file";
    // The parts are joined with nothing between them, so "one " and "two" read back as "one two".
    ASSERT_TRUE(replaceCacheFile(file, {"one ", "two"}));
    EXPECT_EQ(readText(file), "one two");
    // Replacing gives the new text alone, with nothing of the longer earlier text left over.
    ASSERT_TRUE(replaceCacheFile(file, {"three"}));
    EXPECT_EQ(readText(file), "three");
    // Nothing is left beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(file.parent_path()), fs::directory_iterator()), 1);
    // A folder where the file's folder should be: nothing can be written, and that is all.
    writeText(folder.path() / "blocked", "");
    // "blocked" is a plain file, so no folder can be made under it, and the call returns false
    // rather than throwing.
    EXPECT_FALSE(replaceCacheFile(folder.path() / "blocked" / "file", {"x"}));
}

TEST(CacheFiles, AVerdictHoldsOnlyForTheIdentityItWasKeptFor) {
    TemporaryFolder folder;
    const fs::path file = folder.path() / "skimora" / "renderer";
    // A file that does not exist yet gives no verdict.
    EXPECT_EQ(keptVerdict(file, "x11 :0"), std::nullopt);
    ASSERT_TRUE(keepVerdict(file, "x11 :0\nDRI3\n", RendererKind::Software));
    EXPECT_EQ(keptVerdict(file, "x11 :0\nDRI3\n"), RendererKind::Software);
    // Identities are compared whole, so an extra word or a missing line gives no verdict.
    EXPECT_EQ(keptVerdict(file, "x11 :0\nDRI3 DRI2\n"), std::nullopt);
    EXPECT_EQ(keptVerdict(file, "x11 :0\n"), std::nullopt);
    // Keeping again for the same identity overwrites the earlier verdict.
    ASSERT_TRUE(keepVerdict(file, "x11 :0\nDRI3\n", RendererKind::Gpu));
    EXPECT_EQ(keptVerdict(file, "x11 :0\nDRI3\n"), RendererKind::Gpu);

    const std::string whole = readText(file);
    // Each of these must read as no verdict: three bytes cut off the end, text of another form, a
    // kept-looking text whose kind line keptVerdict does not take, and an empty file.
    for (const std::string& damaged :
         {whole.substr(0, whole.size() - 3), std::string("garbage"),
          std::string("skimora renderer verdict 1\nopengl\nx11 :0\nDRI3\n"), std::string()}) {
        writeText(file, damaged);
        EXPECT_EQ(keptVerdict(file, "x11 :0\nDRI3\n"), std::nullopt) << damaged;
    }
}

} // namespace
