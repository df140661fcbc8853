#pragma once

// SDL's video and the image library, started for the life of this object. Without video there is nothing
// to show, so that failure throws SdlError; the PNG decoder only warns. SDL_ttf and SDL_mixer are loaded
// later, when the first text or sound needs them.
class SdlLibraries {
  public:
    SdlLibraries();
    SdlLibraries(const SdlLibraries&) = delete;
    SdlLibraries& operator=(const SdlLibraries&) = delete;
    ~SdlLibraries();

  private:
    bool images_ = false;
};
