#include "host/SdlLibraries.h"

#include "host/SdlError.h"

#include "runtime/lang/Log.h"

#include <SDL.h>
#include <SDL_image.h>

#include <string>

SdlLibraries::SdlLibraries() {
    if (SDL_Init(SDL_INIT_VIDEO) != 0)
        throw SdlError(std::string("cannot open a display: ") + SDL_GetError());
    // With no display SDL falls back to drawing into memory, where nobody would see the game; only a
    // run that asked for such a driver by name (a test) may have it.
    const std::string driver = SDL_GetCurrentVideoDriver();
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    if ((driver == "offscreen" || driver == "dummy") &&
        !(asked && std::string(asked).find(driver) != std::string::npos)) {
        SDL_Quit();
        throw SdlError("cannot open a display: none was found (is DISPLAY or WAYLAND_DISPLAY set?)");
    }
    images_ = (IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) != 0;
    if (!images_) warn(std::string("PNG art will not show: ") + IMG_GetError());
}

SdlLibraries::~SdlLibraries() {
    if (images_) IMG_Quit();
    SDL_Quit();
}
