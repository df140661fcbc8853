/*
 * Checks RegularFile::open, which yields a file only for a regular file no larger than the given
 * size, and checks that its reads are exact.
 */
#include "runtime/io/RegularFile.h"

#include "tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <string>

#include <sys/stat.h>

namespace {
namespace fs = std::filesystem;

TEST(RegularFile, OnlyARegularFileWithinItsSizeIsOpenedAndReadsAreExact) {
    TemporaryFolder folder;
    const fs::path small = folder.write("small", "0123456789");
    ASSERT_TRUE(RegularFile::open(small, 10));
    EXPECT_EQ(RegularFile::open(small, 10)->readAll(), "0123456789");
    char part[4] = {};
    // Bytes 6 to 9 exist, so all 4 are read; from offset 8 only 2 remain, so that read fails.
    EXPECT_TRUE(RegularFile::open(small, 10)->read(6, part, 4));
    EXPECT_EQ(std::string(part, 4), "6789");
    EXPECT_FALSE(RegularFile::open(small, 10)->read(8, part, 4));

    // The file is 10 bytes, over the limit of 9.
    EXPECT_FALSE(RegularFile::open(small, 9));
    EXPECT_FALSE(RegularFile::open(folder.path() / "missing", 100));
    EXPECT_FALSE(RegularFile::open(folder.path(), 1 << 20));
    const fs::path fifo = folder.path() / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_FALSE(RegularFile::open(fifo, 100));
}

} // namespace
