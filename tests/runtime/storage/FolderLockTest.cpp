/*
 * Checks that FolderLock::take gives up with a problem message, rather than waiting forever, when
 * another holder keeps the folder locked, and that it refuses a folder it cannot open. The first
 * lock is kept in an optional, so resetting it lets a later take succeed.
 */
#include "runtime/storage/FolderLock.h"

#include "tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

namespace {

using std::chrono::milliseconds;

TEST(FolderLock, AHolderThatDoesNotLetGoCostsAProblemNotAHang) {
    TemporaryFolder folder;
    std::string problem;
    std::optional<FolderLock> held = FolderLock::take(folder.path(), problem);
    ASSERT_TRUE(held) << problem;

    // A second open of the folder is a second holder to flock, as another program's would be.
    EXPECT_FALSE(FolderLock::take(folder.path(), problem, milliseconds(0)));
    // The wait passed to take shows up in the message, here as 0 ms.
    EXPECT_EQ(problem, "the folder " + folder.path().string() +
                           " stayed locked by another program for 0 ms with no save landing in it");

    held.reset();
    EXPECT_TRUE(FolderLock::take(folder.path(), problem, milliseconds(0)));
}

TEST(FolderLock, AFolderThatCannotBeOpenedIsAProblem) {
    TemporaryFolder folder;
    std::string problem;
    EXPECT_FALSE(FolderLock::take(folder.path() / "missing", problem));
    EXPECT_NE(problem.find("cannot open the folder"), std::string::npos) << problem;
}

} // namespace
