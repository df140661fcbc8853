#pragma once

#include <string>
#include <vector>

// Where sounds are heard: the host's mixer, or a recorder in tests.
class SoundOutput {
  public:
    virtual ~SoundOutput() = default;
    // Starts the file (relative to the assets folder) once from its beginning, over whatever plays.
    virtual void play(const std::string& file) = 0;
    // The sounds the movie names, once while it loads: an output may decode them now, so that a file
    // that cannot be played is reported at start-up rather than at its first play.
    virtual void preload(const std::vector<std::string>& /*files*/) {}
};

// Plays nothing; for a runtime without a sound device.
class SilentSoundOutput : public SoundOutput {
  public:
    void play(const std::string&) override {}
};
