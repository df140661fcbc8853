#pragma once

// SDL's video and the image and font libraries, started for the life of this object. Without video
// there is nothing to show, so that failure throws SdlError; the font and PNG libraries only warn.
class SdlLibraries {
  public:
    SdlLibraries();
    SdlLibraries(const SdlLibraries&) = delete;
    SdlLibraries& operator=(const SdlLibraries&) = delete;
    ~SdlLibraries();

  private:
    bool fonts_ = false;
    bool images_ = false;
};
