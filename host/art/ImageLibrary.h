#pragma once

#include "host/platform/SharedLibrary.h"

#include <SDL_image.h>

#include <filesystem>
#include <memory>
#include <string>

// The functions of SDL_image that the host calls, from the library loaded the first time art is read:
// with its decoders SDL_image brings in some ten shared libraries, which would cost every launch
// milliseconds and a megabyte before the first frame, whose art usually comes from the cache.
struct ImageLibrary {
    // The library, loaded at the first call on any thread and kept to the end; null when it cannot be
    // loaded, with the reason in problem().
    static const ImageLibrary* get();
    // Why get() gives null, for a person.
    static std::string problem();

    // What rasterised a picture, to tell a picture kept in a cache from one it would make now: the
    // library's file, its size and its time of change.
    std::string identity;
    // The identity the library would have if loaded now, without loading it: whether a picture kept with
    // `identity` was made by it. False for an identity of another form.
    static bool stillLoads(const std::string& identity);

    decltype(IMG_Load_RW)* loadRw = nullptr;
    decltype(IMG_LoadSizedSVG_RW)* loadSizedSvg = nullptr;

    std::unique_ptr<SharedLibrary> library;
};
