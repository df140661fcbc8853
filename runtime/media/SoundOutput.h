#pragma once

#include <string>

// Where sounds are heard: the host's mixer, or a recorder in tests.
class SoundOutput {
  public:
    virtual ~SoundOutput() = default;
    // Starts the file (relative to the assets folder) once from its beginning, over whatever plays.
    virtual void play(const std::string& file) = 0;
};

// Plays nothing; for a runtime without a sound device.
class SilentSoundOutput : public SoundOutput {
  public:
    void play(const std::string&) override {}
};
