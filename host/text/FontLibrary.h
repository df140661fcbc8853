#pragma once

#include "host/platform/SharedLibrary.h"

#include <SDL_ttf.h>

#include <memory>

// The functions of SDL_ttf that the host calls, from the library loaded when the first text is drawn: with
// FreeType and HarfBuzz it brings in some ten shared libraries, and the title screen shows no text.
class FontLibrary {
  public:
    // Loads SDL_ttf and starts it; null, with SDL's error set, when it or one of its functions cannot be
    // found or it does not start.
    static std::unique_ptr<FontLibrary> load();
    FontLibrary() = default;
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;
    // Stops SDL_ttf if it started; every font must be closed by then.
    ~FontLibrary();

    decltype(TTF_OpenFontRW)* openFontRw = nullptr;
    decltype(TTF_CloseFont)* closeFont = nullptr;
    decltype(TTF_RenderUTF8_Blended)* renderBlended = nullptr;

  private:
    decltype(TTF_Init)* init_ = nullptr;
    decltype(TTF_Quit)* quit_ = nullptr;
    bool started_ = false;
    std::unique_ptr<SharedLibrary> library_;
};
