#pragma once

// SDL's video, started for the life of this object. Without video there is nothing to show, so that
// failure throws SdlError. SDL_image, SDL_ttf and SDL_mixer are loaded later, when the first art to
// rasterise, text or sound needs them.
class SdlLibraries {
  public:
    SdlLibraries();
    SdlLibraries(const SdlLibraries&) = delete;
    SdlLibraries& operator=(const SdlLibraries&) = delete;
    ~SdlLibraries();
};
