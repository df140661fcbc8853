/*
 * Tests the start-up check that goes through a display list and tries every art file and font it
 * names under an install folder. A failure throws a runtime_error whose message names the file.
 * The fixture copies the fixture art and the system font into a temporary folder, puts art in a
 * hidden clip, and adds a text field that uses the font. The font cases cut or alter a real font's
 * bytes to reach each reason for refusal. DrawableArt keeps a list of art found to draw, saved to
 * a file, so a later check can skip drawing it again.
 */
#include "host/app/InstallCheck.h"

#include "host/text/FontFile.h"
#include "tests/host/support/HostTestSupport.h"
#include "tests/support/OddFiles.h"
#include "tests/support/TemporaryFolder.h"

#include "runtime/display/MovieClip.h"
#include "runtime/display/TextField.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

#include <unistd.h>

namespace {
namespace fs = std::filesystem;

// A display list with a piece of art in a hidden clip and a text, over copies of the fixture art.
class InstallCheckTest : public ::testing::Test {
  protected:
    void SetUp() override {
        useHeadlessSdl();
        // The folder name carries the process id, so runs side by side keep apart.
        fs::create_directories(folder / "art");
        fs::copy(fixtureFolder() / "art", folder / "art", fs::copy_options::recursive);
        fs::copy_file(systemFont(), folder / "font.ttf");

        auto hidden = std::make_unique<MovieClip>();
        // The art sits in an invisible clip, so the check must look at hidden objects too.
        hidden->visible = false;
        auto shape = std::make_unique<DisplayObject>();
        shape->art = "art/red.svg";
        art = shape.get();
        hidden->addChild(std::move(shape));
        root.addChild(std::move(hidden));
        auto label = std::make_unique<TextField>();
        // The font is named relative to the install folder, like the art.
        label->font = "font.ttf";
        root.addChild(std::move(label));
    }
    void TearDown() override { fs::remove_all(folder); }

    // The message of the error that checking gives, or "no error".
    std::string problem(DrawableArt* drawable = nullptr) {
        try {
            // Only runtime_error is caught; any other exception escapes and fails the test.
            checkArtAndFonts(root, folder, drawable);
        } catch (const std::runtime_error& error) {
            return error.what();
        }
        return "no error";
    }

    const fs::path folder = fs::temp_directory_path() / ("skimora-install-" + std::to_string(::getpid()));
    MovieClip root;
    DisplayObject* art = nullptr;
};

TEST_F(InstallCheckTest, AnInstallWhoseArtAndFontsAllOpenPasses) {
    EXPECT_EQ(problem(), "no error");
}

TEST_F(InstallCheckTest, ArtOrAFontThatCannotBeUsedIsNamedEvenInAHiddenClip) {
    struct Case {
        const char* what;
        const char* file;
        const char* contents; // null removes the file
    };
    const Case cases[] = {
        {"art that is not a picture", "art/red.svg", "not an svg at all"},
        {"art that is gone", "art/red.svg", nullptr},
        {"a font that is not a font", "font.ttf", "not a font"},
        {"a font that is gone", "font.ttf", nullptr},
    };
    for (const auto& [what, file, contents] : cases) {
        SCOPED_TRACE(what);
        // Each case saves the file and puts it back afterwards, so it spoils just one file and the
        // next case starts from a good install.
        const std::string saved = (folder / "saved").string();
        fs::copy_file(folder / file, saved, fs::copy_options::overwrite_existing);
        if (contents) {
            std::ofstream(folder / file) << contents;
        } else {
            fs::remove(folder / file);
        }
        EXPECT_NE(problem().find(std::string("file \"") + file + "\" cannot"), std::string::npos)
            << problem();
        fs::copy_file(saved, folder / file, fs::copy_options::overwrite_existing);
    }
}

// Puts `bytes` in the place of the font.
void writeFont(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// The font's bytes with the tag of its table `from` renamed `to` in the directory.
std::string withTableRenamed(std::string font, const std::string& from, const std::string& to) {
    // The search begins past the 12-byte header, so the first match is a tag in the table
    // directory; the tag is taken to be found.
    const std::size_t at = font.find(from, 12);
    // Only the four bytes of the tag change, so the table is still there but under a name the
    // reader does not look for.
    font.replace(at, 4, to);
    return font;
}

TEST_F(InstallCheckTest, AFontThatIsCutOrLacksWhatEveryFontHoldsStopsStartUp) {
    const std::string font = readText(systemFont());
    // A font this large lets each cut fall where it is meant: 8 bytes end inside the header, 100
    // inside the table directory, and half inside glyf.
    ASSERT_GT(font.size(), 100000u);
    const std::size_t glyf = font.find("glyf", 12);
    ASSERT_NE(glyf, std::string::npos);
    std::string headWithoutMagic = font;
    // The head table's offset is in its directory record, and its magic number 12 bytes into it.
    const std::size_t head = font.find("head", 12);
    // The big-endian 32-bit offset held in bytes 8 to 11 of the head table's directory record,
    // after its tag and checksum.
    const auto headAt = (static_cast<unsigned char>(font[head + 8]) << 24) |
                        (static_cast<unsigned char>(font[head + 9]) << 16) |
                        (static_cast<unsigned char>(font[head + 10]) << 8) |
                        static_cast<unsigned char>(font[head + 11]);
    // One byte of the magic number set to zero is enough for the table to be refused.
    headWithoutMagic[static_cast<std::size_t>(headAt) + 12] = 0;

    // Each case pairs the words the message must hold with the bytes written as font.ttf; cutting
    // only the last 100 bytes leaves a table whose end alone lies past the file.
    const std::pair<const char*, std::string> cases[] = {
        {"is cut short: its header ends past the end of the file", font.substr(0, 8)},
        {"is cut short: its table directory ends past the end of the file", font.substr(0, 100)},
        // Starts with every text blank, were it let through.
        {"is cut short: its table \"glyf\" ends past the end of the file", font.substr(0, font.size() / 2)},
        {"ends past the end of the file", font.substr(0, font.size() - 100)},
        {"has no \"cmap\" table", withTableRenamed(font, "cmap", "cmaq")},
        {"has no glyph outlines", withTableRenamed(font, "glyf", "glyg")},
        {"is damaged: its \"head\" table is not one", headWithoutMagic},
        {"is not a font", "OTTP" + font.substr(4)},
    };
    // The untouched install must pass first, so each failure below comes from its case alone.
    ASSERT_EQ(problem(), "no error");
    for (const auto& [words, bytes] : cases) {
        writeFont(folder / "font.ttf", bytes);
        EXPECT_NE(problem().find("the font file \"font.ttf\" cannot be read: it "), std::string::npos)
            << problem();
        EXPECT_NE(problem().find(words), std::string::npos) << problem();
    }
}

TEST_F(InstallCheckTest, AFontThatIsNotASmallRegularFileIsRefusedWithoutBeingRead) {
    // Opened for a blocking read, a FIFO would hold start-up up for good.
    for (const OddFile& odd : oddFiles(40'000'000, maxFontFileBytes)) {
        fs::remove(folder / "font.ttf");
        odd.make(folder / "font.ttf");
        EXPECT_NE(problem().find("cannot be read: it " + odd.problem), std::string::npos)
            << odd.what << ": " << problem();
    }
}

TEST_F(InstallCheckTest, ArtKnownToDrawIsNotDrawnAgainButArtThatChangedIs) {
    // The kept list lies under the install folder, which TearDown removes.
    const fs::path kept = folder / "cache" / "drawable-art";
    {
        // In its own scope: the check teaches it red.svg, and save writes the list and returns
        // true.
        DrawableArt drawable(kept);
        EXPECT_FALSE(drawable.knows(folder / "art/red.svg"));
        EXPECT_EQ(problem(&drawable), "no error");
        EXPECT_TRUE(drawable.knows(folder / "art/red.svg"));
        ASSERT_TRUE(drawable.save());
    }
    // Read back from the same file, it knows red but not green, which the display list never
    // names.
    DrawableArt drawable(kept);
    EXPECT_TRUE(drawable.knows(folder / "art/red.svg"));
    EXPECT_FALSE(drawable.knows(folder / "art/green.svg"));
    EXPECT_EQ(problem(&drawable), "no error");
    // Nothing new was drawn: nothing to write.
    EXPECT_FALSE(drawable.save());

    // Art that changed on disk is drawn again rather than trusted from the list: a non-picture and
    // an empty file both fail as "cannot be drawn", and so does a removed file.
    for (const char* contents : {"not an svg at all", ""}) {
        std::ofstream(folder / "art/red.svg") << contents;
        EXPECT_NE(problem(&drawable).find("file \"art/red.svg\" cannot be drawn"), std::string::npos)
            << contents;
    }
    fs::remove(folder / "art/red.svg");
    EXPECT_NE(problem(&drawable).find("file \"art/red.svg\" cannot be drawn"), std::string::npos);
}

TEST_F(InstallCheckTest, AKeptListThatIsDamagedOrOfAnotherRasteriserKnowsNothing) {
    const fs::path kept = folder / "cache" / "drawable-art";
    {
        DrawableArt drawable(kept);
        ASSERT_EQ(problem(&drawable), "no error");
        ASSERT_TRUE(drawable.save());
    }
    std::ifstream in(kept);
    const std::string whole((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The end of the second line; the last case below keeps everything after it and puts other
    // first two lines in its place.
    const std::size_t rasteriserEnd = whole.find('\n', whole.find('\n') + 1);
    // Cut short, a line too many, garbage, or a header naming another version and rasteriser: each
    // must leave a new DrawableArt knowing nothing.
    for (const std::string& damaged :
         {whole.substr(0, whole.size() - 5), whole + "xyz\n", std::string("garbage\n"),
          "skimora drawable art 1\n1 2 /no/such/libSDL2_image.so\n" + whole.substr(rasteriserEnd + 1)}) {
        std::ofstream(kept) << damaged;
        EXPECT_FALSE(DrawableArt(kept).knows(folder / "art/red.svg")) << damaged;
    }
    // With an empty path for the kept list it knows nothing either.
    EXPECT_FALSE(DrawableArt({}).knows(folder / "art/red.svg"));
}

} // namespace
