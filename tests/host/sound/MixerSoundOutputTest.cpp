/*
 * Tests MixerSoundOutput, which plays sound files from a folder through SDL_mixer. SDL audio
 * starts at open or at the first play and stops when the output is destroyed. Each file is decoded
 * at most once: later plays reuse the decoded sound, and a file that failed stays failed after one
 * warning. preload names files to be decoded when the device opens. Without an audio device, every
 * play is silent after a single warning.
 */
#include "host/sound/MixerSoundOutput.h"

#include "tests/host/support/HostTestSupport.h"
#include "tests/support/OddFiles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <fstream>

#include <unistd.h>

namespace {
namespace fs = std::filesystem;

// Writes a mono 16-bit WAV file of a tone lasting `seconds`.
void writeTone(const fs::path& file, double seconds) {
    const std::uint32_t rate = 44100;
    // Two seconds at 44100 Hz give 88200 samples, 176400 data bytes and a RIFF size of 176436.
    const auto samples = static_cast<std::uint32_t>(rate * seconds);
    std::ofstream out(file, std::ios::binary);
    const auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    const auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out << "RIFF";
    // The RIFF size counts everything after it: 36 bytes ("WAVE", the 24-byte fmt chunk and the
    // 8-byte data header) plus the samples.
    u32(36 + samples * 2);
    out << "WAVEfmt ";
    u32(16);
    u16(1); // PCM
    u16(1); // mono
    u32(rate);
    // The byte rate and block align are for one channel of 2-byte samples.
    u32(rate * 2);
    u16(2);
    u16(16);
    out << "data";
    u32(samples * 2);
    for (std::uint32_t i = 0; i < samples; ++i)
        u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(8000 * std::sin(i * 0.0627))));
}

class MixerSoundOutputTest : public ::testing::Test {
  protected:
    void SetUp() override {
        useHeadlessSdl();
        fs::create_directories(folder);
        writeTone(folder / "tone.wav", 2);
        // Text under an .mp3 name, so decoding it fails.
        std::ofstream(folder / "bad.mp3") << "this is no sound";
    }
    void TearDown() override {
        SDL_Quit();
        fs::remove_all(folder);
    }
    // The process id in the name keeps test processes that run at the same time from sharing a
    // folder.
    const fs::path folder = fs::temp_directory_path() / ("skimora-sounds-" + std::to_string(::getpid()));
};

TEST_F(MixerSoundOutputTest, OpensTheDeviceOnlyWhenAskedOrAtTheFirstPlay) {
    // Runs once with an explicit open and once with play opening the device itself.
    for (const bool askFirst : {true, false}) {
        MixerSoundOutput output(folder);
        EXPECT_FALSE(output.isOpen());
        EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u) << "nothing is opened before it is needed";
        if (askFirst) {
            output.open();
            EXPECT_TRUE(output.isOpen());
            EXPECT_EQ(output.playing(), 0);
        }
        output.play("tone.wav");
        EXPECT_TRUE(output.isOpen());
        EXPECT_EQ(output.playing(), 1);
    }
    // Both outputs have been destroyed by now, and the audio subsystem has gone with them.
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u) << "closed with the output";
}

TEST_F(MixerSoundOutputTest, EachPlayStartsTheFileOverWhatPlaysAndAFileIsDecodedOnce) {
    WarningRecorder warnings;
    {
        MixerSoundOutput output(folder);
        output.open();
        ASSERT_TRUE(output.isOpen());
        int frequency = 0;
        // The device is expected to run at 44100 Hz, the rate of the test tone.
        Mix_QuerySpec(&frequency, nullptr, nullptr);
        EXPECT_EQ(frequency, 44100);

        output.play("tone.wav");
        output.play("tone.wav");
        // The second play overlaps the first rather than restarting it, yet the file was decoded
        // only once.
        EXPECT_EQ(output.playing(), 2);
        EXPECT_EQ(output.decodes(), 1);
    }
    EXPECT_TRUE(warnings.lines.empty());
}

TEST_F(MixerSoundOutputTest, AFileThatCannotBeReadIsOneWarningAndSilence) {
    WarningRecorder warnings;
    MixerSoundOutput output(folder);
    for (int i = 0; i < 3; ++i) {
        output.play("bad.mp3");
        output.play("missing.mp3");
    }
    EXPECT_EQ(output.playing(), 0);
    // Each bad file is tried once across the three rounds, and a missing file counts as a decode
    // too.
    EXPECT_EQ(output.decodes(), 2);
    ASSERT_EQ(warnings.lines.size(), 2u);
    EXPECT_NE(warnings.lines[0].find("bad.mp3"), std::string::npos);
    EXPECT_NE(warnings.lines[1].find("missing.mp3"), std::string::npos);
    output.play("tone.wav"); // a good file still plays after bad ones
    EXPECT_EQ(output.playing(), 1);
}

TEST_F(MixerSoundOutputTest, WhatIsNotASmallRegularFileIsRefusedAtOnceWithOneWarning) {
    // Opened for a blocking read, a FIFO would hold the frame that plays it up for good.
    WarningRecorder warnings;
    MixerSoundOutput output(folder);
    int number = 0;
    // Each odd file comes with a description, a function that makes it, and the words the warning
    // must use for its problem.
    for (const auto& [what, make, problem] : oddFiles(100'000'000, MixerSoundOutput::maxFileBytes)) {
        SCOPED_TRACE(what);
        const std::string file = "odd" + std::to_string(number++) + ".mp3";
        make(folder / file);
        warnings.lines.clear();
        output.play(file);
        // A second play of a refused file adds no warning.
        output.play(file);
        ASSERT_EQ(warnings.lines.size(), 1u);
        EXPECT_NE(warnings.lines[0].find("\"" + file + "\": it " + problem), std::string::npos)
            << warnings.lines[0];
    }
    EXPECT_EQ(output.playing(), 0);
}

TEST_F(MixerSoundOutputTest, PreloadDecodesEveryFileAsTheDeviceOpensAndWarnsAboutTheBadOnesAtOnce) {
    WarningRecorder warnings;
    MixerSoundOutput output(folder);
    output.preload({"tone.wav", "bad.mp3", "missing.mp3"});
    // The device opens after the first frame; the listed files are decoded then, not at their first play.
    EXPECT_EQ(output.decodes(), 0);
    output.open();
    // The missing file counts as one of the three decodes.
    EXPECT_EQ(output.decodes(), 3);
    ASSERT_EQ(warnings.lines.size(), 2u);
    EXPECT_NE(warnings.lines[0].find("\"bad.mp3\""), std::string::npos) << warnings.lines[0];
    EXPECT_NE(warnings.lines[1].find("\"missing.mp3\": it is missing"), std::string::npos)
        << warnings.lines[1];

    // Playing them later decodes nothing again and says nothing more.
    output.play("tone.wav");
    output.play("bad.mp3");
    output.play("missing.mp3");
    EXPECT_EQ(output.decodes(), 3);
    EXPECT_EQ(output.playing(), 1);
    EXPECT_EQ(warnings.lines.size(), 2u);
}

TEST_F(MixerSoundOutputTest, WithoutAnAudioDeviceTheGameRunsSilentAfterOneWarning) {
    // Only SDL_AUDIODRIVER changes here. SetUp's useHeadlessSdl puts the dummy driver back for the
    // next test.
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    WarningRecorder warnings;
    MixerSoundOutput output(folder);
    EXPECT_FALSE(output.isOpen());
    output.preload({"tone.wav", "bad.mp3"});
    output.play("tone.wav");
    output.play("bad.mp3");
    EXPECT_EQ(output.playing(), 0);
    ASSERT_EQ(warnings.lines.size(), 1u);
    EXPECT_NE(warnings.lines[0].find("no audio device"), std::string::npos);
}
} // namespace
