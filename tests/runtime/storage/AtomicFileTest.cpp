/*
 * Tests writeFileAtomically. Two threads rewrite the same file with different 256 KiB contents
 * while the main thread keeps reading it, and no read may see a mix. A write that cannot replace
 * its target must throw naming that target. Both tests also require the folder to hold only the
 * target afterwards, so no temporary file is left.
 */
#include "runtime/storage/AtomicFile.h"

#include "tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

TEST(AtomicFile, TwoWritersAtOnceLeaveOneWholeFileNeverAMix) {
    TemporaryFolder folder;
    const auto file = folder.path() / "quorvane.json";
    const std::string first(256 * 1024, 'a');
    const std::string second(256 * 1024, 'b');
    std::atomic<int> writersRunning{2};
    std::atomic<int> failedWrites{0};
    auto writeRepeatedly = [&](const std::string& contents) {
        for (int i = 0; i < 20; ++i) {
            try {
                writeFileAtomically(file, contents);
            } catch (const std::filesystem::filesystem_error&) {
                ++failedWrites; // the other writer took this one's temporary file
            }
        }
        --writersRunning;
    };
    std::thread writerA(writeRepeatedly, std::cref(first));
    std::thread writerB(writeRepeatedly, std::cref(second));

    int mixedReads = 0;
    // The loop ends when both writers have decremented the counter; an empty read is not counted
    // as mixed, since it can come before the first write lands.
    while (writersRunning > 0) {
        auto text = readText(file);
        if (!text.empty() && text != first && text != second) ++mixedReads;
    }
    writerA.join();
    writerB.join();

    EXPECT_EQ(mixedReads, 0);
    EXPECT_EQ(failedWrites, 0);
    auto last = readText(file);
    EXPECT_TRUE(last == first || last == second);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1);
}

TEST(AtomicFile, AFailedWriteNamesTheFileAndLeavesNothingBehind) {
    TemporaryFolder folder;
    const auto file = folder.path() / "quorvane.json";
    std::filesystem::create_directories(file / "occupied"); // a non-empty folder cannot be renamed over

    try {
        writeFileAtomically(file, "{}");
        FAIL() << "the write should have failed";
    } catch (const std::filesystem::filesystem_error& error) {
        // path1 must be the target, not a temporary name.
        EXPECT_EQ(error.path1(), file);
    }
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1);
}

} // namespace
