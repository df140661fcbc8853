#include "host/ArtCache.h"

#include "runtime/lang/Log.h"

#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <string_view>
#include <thread>

namespace {
bool isSvg(const std::string& art) {
    if (art.size() < 4) return false;
    std::string ending = art.substr(art.size() - 4);
    std::transform(ending.begin(), ending.end(), ending.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    return ending == ".svg";
}
} // namespace

ArtCache::ArtCache(SDL_Renderer* renderer, std::filesystem::path assets)
    : renderer_(renderer), assets_(std::move(assets)) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer_, &info) == 0) {
        maxWidth_ = info.max_texture_width;
        maxHeight_ = info.max_texture_height;
    }
}

ArtCache::Key ArtCache::keyFor(const std::string& art, int width, int height, int maxWidth, int maxHeight) {
    if (!isSvg(art)) return {art, 0, 0};
    width = std::max(width, 1);
    height = std::max(height, 1);
    double shrink = 1;
    if (maxWidth > 0 && width > maxWidth) shrink = std::min(shrink, double(maxWidth) / width);
    if (maxHeight > 0 && height > maxHeight) shrink = std::min(shrink, double(maxHeight) / height);
    if (shrink < 1) {
        width = std::clamp(static_cast<int>(std::floor(width * shrink)), 1, maxWidth > 0 ? maxWidth : width);
        height =
            std::clamp(static_cast<int>(std::floor(height * shrink)), 1, maxHeight > 0 ? maxHeight : height);
    }
    return {art, width, height};
}

std::string ArtCache::problemWith(const std::filesystem::path& assets, const std::string& art) {
    const Raster raster = rasterise(assets, keyFor(art, 1, 1, 0, 0));
    return raster.surface ? std::string() : raster.error;
}

SDL_Texture* ArtCache::texture(const std::string& art, int width, int height) {
    const Key key = keyFor({art, width, height});
    if (const auto found = textures_.find(key); found != textures_.end()) return found->second.get();
    if (failed_.contains(art)) return nullptr;
    ++rasterisations_;
    return store(key, rasterise(assets_, key));
}

void ArtCache::prepare(const std::vector<Key>& requests) {
    std::vector<Key> missing;
    for (const Key& request : requests) {
        const Key key = keyFor(request);
        if (!textures_.contains(key) && !failed_.contains(key.art) &&
            std::find(missing.begin(), missing.end(), key) == missing.end()) {
            missing.push_back(key);
        }
    }
    if (missing.empty()) return;
    rasterisations_ += static_cast<int>(missing.size());

    // Workers rasterise; this thread, which owns the renderer, makes each picture a texture as soon as
    // it is done, so that few pictures wait in memory at once.
    std::vector<Raster> rasters(missing.size());
    std::deque<std::size_t> done;
    std::mutex lock;
    std::condition_variable finished;
    std::atomic<std::size_t> next = 0;
    const auto work = [&] {
        for (std::size_t i = next++; i < missing.size(); i = next++) {
            Raster raster = rasterise(assets_, missing[i]);
            {
                const std::lock_guard guard(lock);
                rasters[i] = std::move(raster);
                done.push_back(i);
            }
            finished.notify_one();
        }
        // SDL frees its per-thread error text only for threads it started itself.
        SDL_TLSCleanup();
    };
    const std::size_t workers =
        std::min<std::size_t>(missing.size(), std::max(1u, std::thread::hardware_concurrency()));
    std::vector<std::jthread> threads;
    for (std::size_t i = 0; i < workers; ++i)
        threads.emplace_back(work);
    for (std::size_t stored = 0; stored < missing.size(); ++stored) {
        std::unique_lock guard(lock);
        finished.wait(guard, [&] { return !done.empty(); });
        const std::size_t i = done.front();
        done.pop_front();
        Raster raster = std::move(rasters[i]);
        guard.unlock();
        store(missing[i], std::move(raster));
    }
}

SDL_Texture* ArtCache::store(const Key& key, Raster raster) {
    if (failed_.contains(key.art)) return nullptr;
    TexturePtr texture(raster.surface ? SDL_CreateTextureFromSurface(renderer_, raster.surface.get())
                                      : nullptr);
    if (!texture) {
        warn("cannot draw the art \"" + key.art + "\": " + (raster.surface ? SDL_GetError() : raster.error));
        failed_.insert(key.art);
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    return textures_.emplace(key, std::move(texture)).first->second.get();
}

ArtCache::Raster ArtCache::rasterise(const std::filesystem::path& assets, const Key& key) {
    const std::string path = (assets / key.art).string();
    Raster raster;
    if (!isSvg(key.art)) {
        raster.surface.reset(IMG_Load(path.c_str()));
    } else if (std::size_t size = 0; auto* text = static_cast<char*>(SDL_LoadFile(path.c_str(), &size))) {
        // SDL_image takes any text for an empty picture, then refuses it and leaks it: refused here first.
        if (std::string_view(text, size).find("<svg") == std::string_view::npos) {
            SDL_SetError("no <svg> element in %s", path.c_str());
        } else {
            SDL_RWops* memory = SDL_RWFromConstMem(text, static_cast<int>(size));
            raster.surface.reset(IMG_LoadSizedSVG_RW(memory, key.width, key.height));
            SDL_RWclose(memory);
        }
        SDL_free(text);
    }
    // SDL keeps its error for each thread: taken along to the thread that warns.
    if (!raster.surface) raster.error = SDL_GetError();
    return raster;
}
