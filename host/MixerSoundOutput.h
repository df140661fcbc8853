#pragma once

#include "host/SdlHandles.h"

#include "runtime/media/SoundOutput.h"

#include <filesystem>
#include <map>
#include <string>
#include <vector>

// Plays the game's sounds on SDL_mixer. Each file is decoded once, as the movie loads or at its first
// play, and kept; each play starts it from the beginning on a free channel, over whatever plays. Without
// an audio device, or for a file that cannot be read, it warns once and stays silent.
class MixerSoundOutput : public SoundOutput {
  public:
    // Opens the audio device; `assets` is the folder that sound files are named relative to.
    explicit MixerSoundOutput(std::filesystem::path assets);
    MixerSoundOutput(const MixerSoundOutput&) = delete;
    MixerSoundOutput& operator=(const MixerSoundOutput&) = delete;
    ~MixerSoundOutput() override;

    void play(const std::string& file) override;
    // Decodes every file now, so that one that cannot be read is warned about at start-up.
    void preload(const std::vector<std::string>& files) override;

    bool isOpen() const { return open_; }
    // How many sounds are playing now.
    int playing() const;
    // How many files were decoded.
    int decodes() const { return decodes_; }

    // Samples per second of the device.
    static constexpr int sampleRate = 44100;
    // Sample frames per mixing pass: a sound starts within this many frames (12 ms) of its play.
    static constexpr int chunkFrames = 512;
    // Sounds that can play at once.
    static constexpr int channels = 16;

  private:
    Mix_Chunk* chunk(const std::string& file);

    std::filesystem::path assets_;
    bool open_ = false;
    // A file that could not be read stays here without a chunk, so that it is tried and warned about once.
    std::map<std::string, ChunkPtr> chunks_;
    int decodes_ = 0;
};
