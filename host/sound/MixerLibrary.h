#pragma once

#include "host/platform/SharedLibrary.h"

#include <SDL_mixer.h>

#include <memory>

// The functions of SDL_mixer that the host calls, from the library loaded while the program runs: with its
// decoders SDL_mixer brings in some thirty shared libraries, which would cost every launch milliseconds and
// megabytes before the first frame if the program were linked with it.
struct MixerLibrary {
    // Loads SDL_mixer; null, with SDL's error set, when it or one of its functions cannot be found.
    static std::unique_ptr<MixerLibrary> load();

    decltype(Mix_Init)* init = nullptr;
    decltype(Mix_Quit)* quit = nullptr;
    decltype(Mix_OpenAudio)* openAudio = nullptr;
    decltype(Mix_CloseAudio)* closeAudio = nullptr;
    decltype(Mix_AllocateChannels)* allocateChannels = nullptr;
    decltype(Mix_LoadWAV_RW)* loadWavRw = nullptr;
    decltype(Mix_FreeChunk)* freeChunk = nullptr;
    decltype(Mix_PlayChannel)* playChannel = nullptr;
    decltype(Mix_HaltChannel)* haltChannel = nullptr;
    decltype(Mix_Playing)* playing = nullptr;

    std::unique_ptr<SharedLibrary> library;
};
