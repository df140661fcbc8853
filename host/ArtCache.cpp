#include "host/ArtCache.h"

#include "runtime/lang/Log.h"

#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string_view>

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

SDL_Texture* ArtCache::texture(const std::string& art, int width, int height) {
    const Key key = keyFor(art, width, height, maxWidth_, maxHeight_);
    if (const auto found = textures_.find(key); found != textures_.end()) return found->second.get();
    if (failed_.contains(art)) return nullptr;

    ++rasterisations_;
    SurfacePtr surface = rasterise(key);
    TexturePtr texture(surface ? SDL_CreateTextureFromSurface(renderer_, surface.get()) : nullptr);
    if (!texture) {
        warn("cannot draw the art \"" + art + "\": " + SDL_GetError());
        failed_.insert(art);
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    return textures_.emplace(key, std::move(texture)).first->second.get();
}

SurfacePtr ArtCache::rasterise(const Key& key) const {
    const std::string path = (assets_ / key.art).string();
    if (!isSvg(key.art)) return SurfacePtr(IMG_Load(path.c_str()));
    std::size_t size = 0;
    const std::unique_ptr<char, decltype(&SDL_free)> text(
        static_cast<char*>(SDL_LoadFile(path.c_str(), &size)), &SDL_free);
    if (!text) return nullptr;
    // SDL_image takes any text for an empty picture, then refuses it and leaks it: refused here first.
    if (std::string_view(text.get(), size).find("<svg") == std::string_view::npos) {
        SDL_SetError("no <svg> element in %s", path.c_str());
        return nullptr;
    }
    SDL_RWops* memory = SDL_RWFromConstMem(text.get(), static_cast<int>(size));
    SurfacePtr surface(IMG_LoadSizedSVG_RW(memory, key.width, key.height));
    SDL_RWclose(memory);
    return surface;
}
