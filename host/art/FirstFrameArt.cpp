#include "host/art/FirstFrameArt.h"

#include "host/art/ImageLibrary.h"

#include <algorithm>
#include <vector>

namespace {
TexturePtr textureOf(SDL_Renderer* renderer, SDL_Surface* surface) {
    return TexturePtr(surface ? SDL_CreateTextureFromSurface(renderer, surface) : nullptr);
}

bool drawsInSoftware(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    return SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

// A texture of a kept picture, made as SDL_CreateTextureFromSurface would make it of the rasterised one;
// null when the picture is damaged.
TexturePtr textureOf(SDL_Renderer* renderer, const RasterFile& file, std::size_t index) {
    const RasterFile::Picture& picture = file.pictures()[index];
    const int width = picture.width, height = picture.height;
    // The software renderer's texture is pixels in memory: read straight into them, with no other copy.
    if (drawsInSoftware(renderer)) {
        TexturePtr texture(
            SDL_CreateTexture(renderer, picture.format, SDL_TEXTUREACCESS_STREAMING, width, height));
        void* pixels = nullptr;
        int pitch = 0;
        if (!texture || SDL_LockTexture(texture.get(), nullptr, &pixels, &pitch) != 0) return nullptr;
        const bool whole = pitch == width * 4 && file.read(index, pixels);
        SDL_UnlockTexture(texture.get());
        return whole ? std::move(texture) : nullptr;
    }
    std::vector<char> pixels(picture.bytes());
    if (!file.read(index, pixels.data())) return nullptr;
    TexturePtr texture(SDL_CreateTexture(renderer, picture.format, SDL_TEXTUREACCESS_STATIC, width, height));
    if (!texture || SDL_UpdateTexture(texture.get(), nullptr, pixels.data(), width * 4) != 0) return nullptr;
    return texture;
}
} // namespace

FirstFrameArt::FirstFrameArt(std::filesystem::path assets, const std::vector<ArtKey>& keys,
                             std::filesystem::path cacheFile)
    : assets_(std::move(assets)), cacheFile_(std::move(cacheFile)) {
    // Keyed as the art cache keys what it rasterises early: each once, at any size.
    for (const ArtKey& key : keys) {
        const ArtKey keyed = ArtCache::keyFor(key.art, key.width, key.height, 0, 0);
        if (std::find(keys_.begin(), keys_.end(), keyed) == keys_.end()) keys_.push_back(keyed);
    }
    for (const ArtKey& key : keys_) {
        const std::optional<std::uint64_t> hash =
            key.isSvg() ? RasterFile::fileHash(assets_ / key.art) : std::nullopt;
        if (!hash) {
            artHashes_.clear();
            break;
        }
        artHashes_.push_back(*hash);
    }
    if (cacheFile_.empty() || artHashes_.empty()) cacheFile_.clear();
    if (!cacheFile_.empty()) kept_ = RasterFile::open(cacheFile_, keys_, artHashes_);
    batch_ = kept_ ? nullptr : std::make_unique<RasterBatch>(assets_, keys_);
}

void FirstFrameArt::finish(SDL_Renderer* renderer, ArtCache& art) {
    std::vector<RasterBatch::Raster> rasters;
    bool whole = true;
    if (kept_) {
        for (std::size_t i = 0; i < keys_.size(); ++i) {
            TexturePtr texture = textureOf(renderer, *kept_, i);
            if (!texture) {
                // Damaged since it was checked: made now, and the file made again.
                whole = false;
                RasterBatch::Raster raster = RasterBatch::rasterise(assets_, keys_[i]);
                texture = textureOf(renderer, raster.surface.get());
            }
            if (texture) art.keep(keys_[i], std::move(texture));
        }
    } else if (batch_) {
        whole = false;
        while (std::optional<RasterBatch::Raster> raster = batch_->take(true)) {
            if (TexturePtr texture = textureOf(renderer, raster->surface.get()))
                art.keep(raster->key, std::move(texture));
            rasters.push_back(std::move(*raster));
        }
        batch_.reset();
    }
    if (!whole && !cacheFile_.empty()) keepInCache(std::move(rasters));
}

void FirstFrameArt::keepInCache(std::vector<RasterBatch::Raster> rasters) {
    writer_ = std::jthread([this, rasters = std::move(rasters)]() mutable {
        // Pictures read whole from the file are not kept: when one was damaged, all are made again.
        if (rasters.size() != keys_.size()) {
            rasters.clear();
            for (const ArtKey& key : keys_)
                rasters.push_back(RasterBatch::rasterise(assets_, key));
        }
        // In the order of the keys, as the file is read.
        std::vector<std::pair<ArtKey, const SDL_Surface*>> pictures;
        for (const ArtKey& key : keys_) {
            const auto raster =
                std::find_if(rasters.begin(), rasters.end(),
                             [&](const RasterBatch::Raster& made) { return made.key == key; });
            pictures.emplace_back(key, raster == rasters.end() ? nullptr : raster->surface.get());
        }
        if (const ImageLibrary* images = ImageLibrary::get())
            RasterFile::write(cacheFile_, pictures, artHashes_, images->identity);
        // SDL frees its per-thread error text only for threads it started itself.
        SDL_TLSCleanup();
    });
}

void FirstFrameArt::waitForCacheFile() {
    if (writer_.joinable()) writer_.join();
}
