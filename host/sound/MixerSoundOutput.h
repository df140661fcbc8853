#pragma once

#include "host/sound/MixerLibrary.h"

#include "runtime/media/SoundOutput.h"

#include <cstddef>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

// Plays the game's sounds on SDL_mixer. SDL_mixer is loaded and the audio device opened by open(), or at
// the first play if nothing opened them before: the program opens them once its first frame is on the
// screen, so that a player does not wait for them. Each file is decoded when the device opens (those the
// movie lists) or at its first play, and kept; each play starts it from the beginning on a free channel, over
// whatever plays. Without SDL_mixer or an audio device, or for a file that cannot be read, it warns once and
// stays silent.
class MixerSoundOutput : public SoundOutput {
  public:
    // `assets` is the folder that sound files are named relative to. Opens nothing yet.
    explicit MixerSoundOutput(std::filesystem::path assets);
    MixerSoundOutput(const MixerSoundOutput&) = delete;
    MixerSoundOutput& operator=(const MixerSoundOutput&) = delete;
    ~MixerSoundOutput() override;

    // Loads SDL_mixer and opens the audio device; only the first call tries.
    void open();
    void play(const std::string& file) override;
    // Decodes these files as soon as the device is open, so that one that cannot be read is warned about
    // at start-up rather than at its first play.
    void preload(const std::vector<std::string>& files) override;

    bool isOpen() const { return mixer_ != nullptr; }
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
    // The largest sound file that is read, bytes: minutes of MP3, where the game's sounds are seconds.
    static constexpr std::size_t maxFileBytes = 8 << 20;

  private:
    using ChunkPtr = std::unique_ptr<Mix_Chunk, decltype(Mix_FreeChunk)*>;

    Mix_Chunk* chunk(const std::string& file);

    std::filesystem::path assets_;
    bool tried_ = false;
    // Set while the device is open.
    std::unique_ptr<MixerLibrary> mixer_;
    // A file that could not be read stays here without a chunk, so that it is tried and warned about once.
    std::map<std::string, ChunkPtr> chunks_;
    int decodes_ = 0;
    std::vector<std::string> preloads_;
};
