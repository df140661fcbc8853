/*
 * Opens SDL_mixer's shared library by the soname a normal link would record, then binds each Mix_
 * function the host uses to its pointer in a MixerLibrary.
 */
#include "host/sound/MixerLibrary.h"

std::unique_ptr<MixerLibrary> MixerLibrary::load() {
    auto mixer = std::make_unique<MixerLibrary>();
    // The name that linking with -lSDL2_mixer would record.
    mixer->library = SharedLibrary::open("libSDL2_mixer-2.0.so.0");
    const SharedLibrary* library = mixer->library.get();
    // The && chain stops at the first symbol that cannot be found and leaves the later pointers
    // null, but the whole struct is then dropped, so a caller gets every pointer or none.
    const bool found =
        library && library->find(mixer->init, "Mix_Init") && library->find(mixer->quit, "Mix_Quit") &&
        library->find(mixer->openAudio, "Mix_OpenAudio") &&
        library->find(mixer->closeAudio, "Mix_CloseAudio") &&
        library->find(mixer->allocateChannels, "Mix_AllocateChannels") &&
        library->find(mixer->loadWavRw, "Mix_LoadWAV_RW") &&
        library->find(mixer->freeChunk, "Mix_FreeChunk") &&
        library->find(mixer->playChannel, "Mix_PlayChannel") &&
        library->find(mixer->haltChannel, "Mix_HaltChannel") && library->find(mixer->playing, "Mix_Playing");
    return found ? std::move(mixer) : nullptr;
}
