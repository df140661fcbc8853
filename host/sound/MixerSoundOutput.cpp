#include "host/sound/MixerSoundOutput.h"

#include "runtime/io/FileBytes.h"
#include "runtime/lang/Log.h"

#include <SDL.h>

MixerSoundOutput::MixerSoundOutput(std::filesystem::path assets) : assets_(std::move(assets)) {}

void MixerSoundOutput::open() {
    if (tried_) return;
    tried_ = true;
    std::unique_ptr<MixerLibrary> mixer = MixerLibrary::load();
    if (!mixer) {
        warn(std::string("no SDL_mixer, the game runs silent: ") + SDL_GetError());
        return;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        warn(std::string("no audio device, the game runs silent: ") + SDL_GetError());
        return;
    }
    // The sounds are all MP3: no other decoder is started.
    mixer->init(MIX_INIT_MP3);
    if (mixer->openAudio(sampleRate, MIX_DEFAULT_FORMAT, 2, chunkFrames) != 0) {
        warn(std::string("no audio device, the game runs silent: ") + Mix_GetError());
        mixer->quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    mixer->allocateChannels(channels);
    mixer_ = std::move(mixer);
    for (const std::string& file : preloads_)
        chunk(file);
}

MixerSoundOutput::~MixerSoundOutput() {
    if (!mixer_) return;
    // A chunk must not be freed while a channel still plays it.
    mixer_->haltChannel(-1);
    chunks_.clear();
    mixer_->closeAudio();
    mixer_->quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void MixerSoundOutput::play(const std::string& file) {
    open();
    if (!mixer_) return;
    if (Mix_Chunk* sound = chunk(file)) {
        // With every channel busy the new sound is dropped: the ones already playing matter as much.
        mixer_->playChannel(-1, sound, 0);
    }
}

void MixerSoundOutput::preload(const std::vector<std::string>& files) {
    preloads_ = files;
    if (!mixer_) return;
    for (const std::string& file : preloads_)
        chunk(file);
}

int MixerSoundOutput::playing() const {
    return mixer_ ? mixer_->playing(-1) : 0;
}

Mix_Chunk* MixerSoundOutput::chunk(const std::string& file) {
    if (const auto found = chunks_.find(file); found != chunks_.end()) return found->second.get();
    ++decodes_;
    const FileBytes contents = readFileBytes(assets_ / file, maxFileBytes);
    // The whole sound is decoded into the chunk, so the bytes can go once it is made.
    SDL_RWops* memory =
        contents.problem ? nullptr
                         : SDL_RWFromConstMem(contents.bytes.data(), static_cast<int>(contents.bytes.size()));
    ChunkPtr decoded(memory ? mixer_->loadWavRw(memory, 1) : nullptr, mixer_->freeChunk);
    if (contents.missing) {
        warn("cannot play the sound \"" + file + "\": it is missing from " + assets_.string());
    } else if (contents.problem) {
        warn("cannot play the sound \"" + file + "\": it " + *contents.problem);
    } else if (!decoded) {
        warn("cannot play the sound \"" + file + "\": " + Mix_GetError());
    }
    return chunks_.emplace(file, std::move(decoded)).first->second.get();
}
