/*
 * Tests how the host reads its arguments and environment. parseHostOptions turns arguments into
 * options, a help request or an error message, and for the assets folder it falls back on
 * defaultAssetsFolder. defaultAssetsFolder looks upward from the program's folder for an assets
 * folder that holds main.json. applyEnvironment then fills in the test switches and the renderer
 * through a lookup function, keeping a renderer already asked for on the command line.
 */
#include "host/app/HostOptions.h"

#include "tests/host/support/HostTestSupport.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>

#include <unistd.h>

namespace {
namespace fs = std::filesystem;

TEST(HostOptions, ReadsTheFoldersAndHelp) {
    // The second argument is the program's folder, empty here; --data fills storeFolder.
    const ParsedOptions both = parseHostOptions({"--assets", "/a", "--data", "/d"}, {});
    ASSERT_TRUE(both.options) << both.error;
    EXPECT_EQ(both.options->assets, fs::path("/a"));
    EXPECT_EQ(both.options->storeFolder, fs::path("/d"));

    const ParsedOptions none = parseHostOptions({}, {});
    ASSERT_TRUE(none.options);
    // Without --data, storeFolder is left empty.
    EXPECT_TRUE(none.options->storeFolder.empty());

    for (const char* help : {"--help", "-h"}) {
        // Help wins even after a valid option: only the help flag comes back, with no options.
        const ParsedOptions asked = parseHostOptions({"--assets", "/a", help}, {});
        EXPECT_TRUE(asked.help);
        EXPECT_FALSE(asked.options);
    }
    EXPECT_NE(hostUsage().find("--assets DIR"), std::string::npos);
}

TEST(HostOptions, AWrongArgumentIsAnErrorThatNamesIt) {
    struct Case {
        std::vector<std::string> args;
        std::string inMessage;
    };
    // Each case gives text the error must hold: an unknown option, a folder option with no value
    // or an empty one, a stray word, and a renderer missing or not one of the two names.
    const Case cases[] = {
        {{"--fullscreen"}, "unknown option '--fullscreen'"},
        {{"--assets"}, "--assets needs a folder"},
        {{"--data", ""}, "--data needs a folder"},
        {{"--assets", "/a", "extra"}, "unexpected argument 'extra'"},
        {{"--renderer"}, "--renderer needs 'software' or 'gpu'"},
        {{"--renderer", "opengl"}, "--renderer needs 'software' or 'gpu'"},
    };
    for (const Case& c : cases) {
        const ParsedOptions parsed = parseHostOptions(c.args, {});
        EXPECT_FALSE(parsed.options);
        EXPECT_FALSE(parsed.help);
        EXPECT_NE(parsed.error.find(c.inMessage), std::string::npos) << parsed.error;
    }
}

TEST(HostOptions, TheDefaultAssetsAreTheNearestFolderAboveTheProgramThatHoldsAMovie) {
    // One tree for each process id, so runs side by side keep apart: top/build/release is the
    // program's folder and top/assets the folder it may find.
    const fs::path top = fs::temp_directory_path() / ("skimora-options-" + std::to_string(::getpid()));
    fs::create_directories(top / "build" / "release");
    fs::create_directories(top / "assets");
    const fs::path program = top / "build" / "release";

    // An assets folder without a movie does not count.
    EXPECT_EQ(defaultAssetsFolder(program), fs::path("assets"));
    // Writing main.json is what makes the assets folder count.
    std::ofstream(top / "assets" / "main.json") << "{}";
    EXPECT_EQ(defaultAssetsFolder(program), top / "assets");
    EXPECT_EQ(parseHostOptions({}, program).options->assets, top / "assets");
    // As SDL gives the program's folder: with a slash at the end.
    EXPECT_EQ(defaultAssetsFolder(program.string() + "/"), top / "assets");

    // Three folders up is too far.
    fs::create_directories(top / "build" / "release" / "deeper");
    EXPECT_EQ(defaultAssetsFolder(program / "deeper"), fs::path("assets"));
    // The trailing slash must not change the answer here either.
    EXPECT_EQ(defaultAssetsFolder((program / "deeper").string() + "/"), fs::path("assets"));
    fs::remove_all(top);
}

TEST(HostOptions, TheEnvironmentSetsTheTestSwitchesAndWarnsOfBadValues) {
    std::map<std::string, std::string> environment{{"SKIMORA_EXIT_AFTER_FRAMES", "3"},
                                                   {"SKIMORA_FRAME_TIMES", "1"}};
    // Stands in for getenv: a name not in the map gives null.
    const auto lookup = [&](const char* name) -> const char* {
        const auto found = environment.find(name);
        return found == environment.end() ? nullptr : found->second.c_str();
    };
    HostOptions options;
    applyEnvironment(options, lookup);
    EXPECT_EQ(options.exitAfterFrames, 3);
    EXPECT_TRUE(options.reportFrameTimes);

    WarningRecorder warnings;
    // Not a number, a negative one, and a number with words after it: each leaves exitAfterFrames
    // at 0 with a warning, three warnings in all.
    for (const char* bad : {"three", "-1", "3 frames"}) {
        environment["SKIMORA_EXIT_AFTER_FRAMES"] = bad;
        HostOptions fresh;
        applyEnvironment(fresh, lookup);
        EXPECT_EQ(fresh.exitAfterFrames, 0) << bad;
    }
    EXPECT_EQ(warnings.lines.size(), 3u);
}

TEST(HostOptions, TheRendererAskedForOnTheCommandLineWinsOverTheEnvironment) {
    std::map<std::string, std::string> environment{{"SKIMORA_RENDERER", "gpu"}};
    const auto lookup = [&](const char* name) -> const char* {
        const auto found = environment.find(name);
        return found == environment.end() ? nullptr : found->second.c_str();
    };
    // The command line asks for software while the environment says gpu.
    const ParsedOptions parsed = parseHostOptions({"--renderer", "software"}, {});
    ASSERT_TRUE(parsed.options) << parsed.error;
    HostOptions asked = *parsed.options;
    applyEnvironment(asked, lookup);
    EXPECT_EQ(asked.renderer, RendererKind::Software);

    HostOptions fromEnvironment;
    applyEnvironment(fromEnvironment, lookup);
    EXPECT_EQ(fromEnvironment.renderer, RendererKind::Gpu);

    WarningRecorder warnings;
    environment["SKIMORA_RENDERER"] = "opengl";
    HostOptions wrong;
    applyEnvironment(wrong, lookup);
    // An unknown name in the environment leaves the renderer unset and warns, naming the variable.
    EXPECT_EQ(wrong.renderer, std::nullopt);
    ASSERT_EQ(warnings.lines.size(), 1u);
    EXPECT_NE(warnings.lines[0].find("SKIMORA_RENDERER"), std::string::npos);
    EXPECT_NE(hostUsage().find("--renderer software|gpu"), std::string::npos);
}
} // namespace
