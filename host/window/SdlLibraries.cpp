#include "host/window/SdlLibraries.h"

#include "host/window/SdlError.h"

#include <SDL.h>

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
}

SdlLibraries::~SdlLibraries() {
    SDL_Quit();
}
