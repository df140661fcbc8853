#include "host/MixerSoundOutput.h"

#include "runtime/lang/Log.h"

MixerSoundOutput::MixerSoundOutput(std::filesystem::path assets) : assets_(std::move(assets)) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        warn(std::string("no audio device, the game runs silent: ") + SDL_GetError());
        return;
    }
    Mix_Init(MIX_INIT_MP3);
    if (Mix_OpenAudio(sampleRate, MIX_DEFAULT_FORMAT, 2, chunkFrames) != 0) {
        warn(std::string("no audio device, the game runs silent: ") + Mix_GetError());
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    Mix_AllocateChannels(channels);
    open_ = true;
}

MixerSoundOutput::~MixerSoundOutput() {
    if (!open_) return;
    // A chunk must not be freed while a channel still plays it.
    Mix_HaltChannel(-1);
    chunks_.clear();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void MixerSoundOutput::play(const std::string& file) {
    if (!open_) return;
    if (Mix_Chunk* sound = chunk(file)) {
        // With every channel busy the new sound is dropped: the ones already playing matter as much.
        Mix_PlayChannel(-1, sound, 0);
    }
}

void MixerSoundOutput::preload(const std::vector<std::string>& files) {
    if (!open_) return;
    for (const std::string& file : files)
        chunk(file);
}

int MixerSoundOutput::playing() const {
    return open_ ? Mix_Playing(-1) : 0;
}

Mix_Chunk* MixerSoundOutput::chunk(const std::string& file) {
    if (const auto found = chunks_.find(file); found != chunks_.end()) return found->second.get();
    ++decodes_;
    // SDL_mixer says no more of a missing file than that it got no data.
    std::error_code ignored;
    const bool missing = !std::filesystem::is_regular_file(assets_ / file, ignored);
    ChunkPtr decoded(missing ? nullptr : Mix_LoadWAV((assets_ / file).string().c_str()));
    if (missing) {
        warn("cannot play the sound \"" + file + "\": it is missing from " + assets_.string());
    } else if (!decoded) {
        warn("cannot play the sound \"" + file + "\": " + Mix_GetError());
    }
    return chunks_.emplace(file, std::move(decoded)).first->second.get();
}
