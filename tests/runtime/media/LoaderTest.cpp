/*
 * Tests Loader against a real Runtime whose assets folder is a temporary folder. Each test writes
 * files there, loads one by name, lets the runtime's background work finish, then advances frames
 * while counting COMPLETE events and recording warnings. A picture must arrive as a Bitmap whose
 * pixels match the file. Missing, malformed, odd or oversized files must give exactly one warning
 * naming the file and no completion. A loader destroyed before delivery must never be called.
 */
#include "runtime/media/Loader.h"
#include "runtime/Runtime.h"
#include "runtime/display/Bitmap.h"
#include "runtime/media/PngFile.h"
#include "tests/runtime/support/TinyPng.h"
#include "tests/support/OddFiles.h"
#include "tests/support/TemporaryFolder.h"
#include "tests/support/WarningRecorder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

class LoaderTest : public ::testing::Test {
  protected:
    LoaderTest() {
        // The counter is never reset, so in tests that loop over several files a completion in any
        // earlier case also fails every later check.
        loader.contentLoaderInfo()->addEventListener(Event::COMPLETE, [this](Event&) { ++completions; });
    }

    // Loads the file and runs frames until its work has surely been delivered.
    void loadAndDeliver(const std::string& name) {
        loader.load(URLRequest(name));
        // Once all background work is done, only delivery is left, and the check below requires
        // that delivery to wait for a frame rather than happen inside waitAll.
        runtime.background().waitAll();
        EXPECT_EQ(completions, 0) << "completion must wait for a frame";
        runtime.advance(1.0 / 60);
        runtime.advance(2.0 / 60);
    }

    std::string bytesOf(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    TemporaryFolder assets;
    std::vector<std::string> warnings;
    // Members are built in declaration order, so the assets folder exists before the runtime takes
    // its path, and the loader, declared after the runtime, is destroyed before it.
    Runtime runtime{RuntimeOptions{.assets = assets.path(), .warning = recordInto(warnings)}};
    Loader loader;
    int completions = 0;
};

TEST_F(LoaderTest, APictureCompletesThroughTheFrameLoop) {
    writeTinyPng(assets.path() / "duck.png", 3, 2, 10, 20, 30, 255);
    loadAndDeliver("duck.png");

    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(warnings.empty());
    const auto* bitmap = dynamic_cast<const Bitmap*>(loader.contentLoaderInfo()->content());
    ASSERT_NE(bitmap, nullptr);
    ASSERT_NE(bitmap->bitmapData, nullptr);
    EXPECT_EQ(bitmap->bitmapData->width, 3);
    EXPECT_EQ(bitmap->bitmapData->height, 2);
    ASSERT_EQ(bitmap->bitmapData->pixels.size(), 6u);
    // Copying the four channel bytes into the expected value compares memory layout, so the check
    // holds whatever the host's byte order; pixels[5] is the last of the 3 by 2 = 6 pixels.
    const std::uint8_t rgba[4] = {10, 20, 30, 255};
    std::uint32_t expected;
    std::memcpy(&expected, rgba, 4);
    EXPECT_EQ(bitmap->bitmapData->pixels[5], expected);
}

TEST_F(LoaderTest, ABadFileWarnsNamingItAndCompletesNothing) {
    writeTinyPng(assets.path() / "good.png", 8, 8);
    const std::string good = bytesOf(assets.path() / "good.png");
    assets.write("text.png", "this is not a picture");
    assets.write("empty.png", "");
    assets.write("cut.png", good.substr(0, good.size() / 2));

    for (const char* name : {"missing.png", "text.png", "empty.png", "cut.png"}) {
        warnings.clear();
        loadAndDeliver(name);
        EXPECT_EQ(completions, 0) << name;
        EXPECT_EQ(loader.contentLoaderInfo()->content(), nullptr) << name;
        ASSERT_EQ(warnings.size(), 1u) << name;
        EXPECT_NE(warnings[0].find(name), std::string::npos) << warnings[0];
    }
}

TEST_F(LoaderTest, WhatIsNotASmallRegularFileIsRefusedAtOnceWithAWarning) {
    // Opened for a blocking read, a FIFO without a writer would keep the load under way for good.
    for (const auto& [what, make, problem] : oddFiles(100'000'000, maxPngFileBytes)) {
        SCOPED_TRACE(what);
        std::filesystem::remove_all(assets.path() / "duck.png");
        make(assets.path() / "duck.png");
        warnings.clear();
        loadAndDeliver("duck.png");
        EXPECT_EQ(completions, 0);
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_NE(warnings[0].find("duck.png: it " + problem), std::string::npos) << warnings[0];
    }
}

// Standard CRC-32 of PNG chunks, so that a test can write a header that libpng accepts.
std::uint32_t crc32Of(const std::string& bytes) {
    std::uint32_t crc = 0xffffffffu;
    for (unsigned char byte : bytes) {
        crc ^= byte;
        // 0u - (crc & 1u) is all ones when the low bit is set and zero otherwise, so the
        // polynomial is applied without a branch.
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

std::string bigEndian(std::uint32_t value) {
    return {char(value >> 24), char(value >> 16), char(value >> 8), char(value)};
}

TEST_F(LoaderTest, APictureClaimingAHugeSizeIsRefusedWithAWarning) {
    writeTinyPng(assets.path() / "small.png", 2, 2);
    std::string bytes = bytesOf(assets.path() / "small.png");
    // The header chunk follows the 8-byte signature: length, "IHDR", width, height, 5 more bytes, CRC.
    ASSERT_EQ(bytes.substr(12, 4), "IHDR");
    // The five bytes kept from offset 24 are the rest of the original header, so only width and
    // height change; 4 + 4 + 4 + 5 gives the 17 bytes replaced at offset 12.
    const std::string header = "IHDR" + bigEndian(1000000) + bigEndian(1000000) + bytes.substr(24, 5);
    bytes.replace(12, 17, header);
    // The CRC follows the 13 data bytes at 12 + 17 = 29 and covers type and data but not the
    // length field, which stays 13.
    bytes.replace(29, 4, bigEndian(crc32Of(header)));
    assets.write("huge.png", bytes);

    loadAndDeliver("huge.png");
    EXPECT_EQ(completions, 0);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("huge.png"), std::string::npos) << warnings[0];
}

TEST_F(LoaderTest, ALoaderGoneBeforeItsPictureArrivesIsNotCalled) {
    writeTinyPng(assets.path() / "duck.png", 2, 2);
    int lateCompletions = 0;
    {
        Loader shortLived;
        shortLived.contentLoaderInfo()->addEventListener(Event::COMPLETE, [&](Event&) { ++lateCompletions; });
        // The loader is destroyed at the end of this block, before waitAll lets its background
        // read finish.
        shortLived.load(URLRequest("duck.png"));
    }
    runtime.background().waitAll();
    runtime.advance(1);
    EXPECT_EQ(lateCompletions, 0);
    EXPECT_EQ(runtime.background().pending(), 0u);
}

} // namespace
