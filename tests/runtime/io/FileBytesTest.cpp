/*
 * Checks readFileBytes, which reads a path up to a byte limit and reports, besides the bytes, a
 * problem text and whether the path was missing. Each case builds its path in a fresh temporary
 * folder, so no case sees another's file.
 */
#include "runtime/io/FileBytes.h"

#include "tests/support/OddFiles.h"
#include "tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Largest accepted size; a file of exactly this many bytes is still read.
constexpr std::size_t limit = 1024;

TEST(FileBytes, ReadsARegularFileWithinTheLimitAndRefusesAnythingElseAtOnce) {
    struct Case {
        const char* what;
        // Makes what lies at the path that is read.
        std::function<void(const fs::path&)> make;
        // The bytes read, or the problem.
        std::string bytes;
        std::string problem;
        bool missing = false;
    };
    // The length 6 is given explicitly so the embedded zero byte stays in the string.
    const std::string binary("duck\0\xFF", 6);
    std::vector<Case> cases = {
        {"a regular file", [&](const fs::path& at) { writeText(at, binary); }, binary, ""},
        {"an empty file", [](const fs::path& at) { writeText(at, ""); }, "", ""},
        {"a file of exactly the limit", [](const fs::path& at) { writeText(at, std::string(limit, 'x')); },
         std::string(limit, 'x'), ""},
        {"nothing", [](const fs::path&) {}, "", "is missing", true},
        {"a link to /dev/null", [](const fs::path& at) { fs::create_symlink("/dev/null", at); }, "",
         "is not a regular file"},
    };
    // The file too large is a byte past the limit.
    for (const OddFile& odd : oddFiles(limit + 1, limit))
        cases.push_back({odd.what, odd.make, "", odd.problem});
    // missing is expected true only for the case where nothing was made.
    for (const auto& [what, make, bytes, problem, missing] : cases) {
        SCOPED_TRACE(what);
        TemporaryFolder folder;
        const fs::path file = folder.path() / "file";
        make(file);

        const FileBytes read = readFileBytes(file, limit);
        EXPECT_EQ(read.bytes, bytes);
        // No problem reads as "", which matches the cases that expect none.
        EXPECT_EQ(read.problem.value_or(""), problem);
        EXPECT_EQ(read.missing, missing);
    }
}

TEST(FileBytes, AFileThatOutgrowsWhatItsSizeSaidIsStoppedAtTheLimit) {
    // A file of /proc says it holds 0 bytes, then gives more.
    const FileBytes small = readFileBytes("/proc/self/status", 16);
    // The size reported up front cannot be trusted, so reading stops at the limit and none of the
    // bytes are kept.
    EXPECT_EQ(small.problem.value_or(""), "grew past 16 bytes while it was read; at most 16 are read");
    EXPECT_TRUE(small.bytes.empty());

    const FileBytes whole = readFileBytes("/proc/self/status", 1 << 20);
    // The message is only evaluated when the expectation fails, so the dereference happens only
    // when a problem exists.
    EXPECT_FALSE(whole.problem) << *whole.problem;
    EXPECT_NE(whole.bytes.find("Name:"), std::string::npos);
}

} // namespace
