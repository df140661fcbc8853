/*
 * Tests checkArtAndFonts on a small display list: a hidden MovieClip holding a shape with art, and
 * a TextField with a font. SetUp copies the fixture art and a system font into a temporary folder
 * for that process, and TearDown removes it. Each case spoils or removes one file and expects the
 * thrown runtime_error message to name that file.
 */
#include "host/InstallCheck.h"

#include "HostTestSupport.h"

#include "runtime/display/MovieClip.h"
#include "runtime/display/TextField.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>

#include <unistd.h>

namespace {
namespace fs = std::filesystem;

// A display list with a piece of art in a hidden clip and a text, over copies of the fixture art.
class InstallCheckTest : public ::testing::Test {
  protected:
    void SetUp() override {
        useHeadlessSdl();
        fs::create_directories(folder / "art");
        fs::copy(fixtureFolder() / "art", folder / "art", fs::copy_options::recursive);
        fs::copy_file(systemFont(), folder / "font.ttf");

        auto hidden = std::make_unique<MovieClip>();
        // The art sits in an invisible clip, so the check must reach objects that are not shown.
        hidden->visible = false;
        auto shape = std::make_unique<DisplayObject>();
        shape->art = "art/red.svg";
        art = shape.get();
        hidden->addChild(std::move(shape));
        root.addChild(std::move(hidden));
        auto label = std::make_unique<TextField>();
        label->font = "font.ttf";
        root.addChild(std::move(label));
    }
    void TearDown() override { fs::remove_all(folder); }

    // The message of the error that checking gives, or "no error".
    std::string problem() {
        // Turns the thrown runtime_error into its message, so the cases can compare text.
        try {
            checkArtAndFonts(root, folder);
        } catch (const std::runtime_error& error) {
            return error.what();
        }
        return "no error";
    }

    // The process id in the name keeps test processes that run at the same time out of each
    // other's folders.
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
        // A saved copy is put back after each case, so the next case starts from an install that
        // passes.
        const std::string saved = (folder / "saved").string();
        fs::copy_file(folder / file, saved, fs::copy_options::overwrite_existing);
        if (contents) {
            std::ofstream(folder / file) << contents;
        } else {
            fs::remove(folder / file);
        }
        // The message must contain file "<path>" cannot; problem() runs again only to print the
        // message when the expectation fails.
        EXPECT_NE(problem().find(std::string("file \"") + file + "\" cannot"), std::string::npos)
            << problem();
        fs::copy_file(saved, folder / file, fs::copy_options::overwrite_existing);
    }
}

} // namespace
