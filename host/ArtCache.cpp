/*
 * Keeps one texture for each art key and fills it from three sources: rasterising on the spot in
 * texture, a blocking batch in prepare, and background batches from rasteriseAhead or adopt that
 * takeDone drains. Every finished picture goes through store, which makes the texture or records
 * the art name in failed_, so a failure at one size blocks that art at every size.
 */
#include "host/ArtCache.h"

#include "runtime/lang/Log.h"

#include <algorithm>
#include <cmath>

ArtCache::ArtCache(SDL_Renderer* renderer, std::filesystem::path assets)
    : renderer_(renderer), assets_(std::move(assets)) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer_, &info) == 0) {
        // If the query fails, the limits stay 0, which keyFor treats as no limit.
        maxWidth_ = info.max_texture_width;
        maxHeight_ = info.max_texture_height;
    }
}

ArtCache::Key ArtCache::keyFor(const std::string& art, int width, int height, int maxWidth, int maxHeight) {
    // Bitmaps are kept under size 0 by 0, so all their sizes share one texture.
    if (!Key{art}.isSvg()) return {art, 0, 0};
    width = std::max(width, 1);
    height = std::max(height, 1);
    double shrink = 1;
    // The smaller ratio wins, keeping the shape: 4000 by 1000 with a 2048 limit gives 0.512, so
    // 2048 by 512.
    if (maxWidth > 0 && width > maxWidth) shrink = std::min(shrink, double(maxWidth) / width);
    if (maxHeight > 0 && height > maxHeight) shrink = std::min(shrink, double(maxHeight) / height);
    if (shrink < 1) {
        // The clamp keeps a shrunk side at least 1 pixel: 5000 by 1 at a 2048 limit gives 2048 by
        // 1, not 0.
        width = std::clamp(static_cast<int>(std::floor(width * shrink)), 1, maxWidth > 0 ? maxWidth : width);
        height =
            std::clamp(static_cast<int>(std::floor(height * shrink)), 1, maxHeight > 0 ? maxHeight : height);
    }
    return {art, width, height};
}

std::string ArtCache::problemWith(const std::filesystem::path& assets, const std::string& art) {
    // Asking 1 by 1 with no limit makes an SVG as cheap as it can be to check; a bitmap is decoded
    // whole.
    const RasterBatch::Raster raster = RasterBatch::rasterise(assets, keyFor(art, 1, 1, 0, 0));
    return raster.surface ? std::string() : raster.error;
}

SDL_Texture* ArtCache::texture(const std::string& art, int width, int height) {
    const Key key = keyFor({art, width, height});
    // Art under way is waited for, not rasterised a second time.
    if (!underWay_.empty()) takeDone({key});
    if (const auto found = textures_.find(key); found != textures_.end()) return found->second.get();
    // The failure set is by art name, so a failure at any size is final for this art.
    if (failed_.contains(art)) return nullptr;
    ++rasterisations_;
    return store(RasterBatch::rasterise(assets_, key));
}

std::vector<ArtCache::Key> ArtCache::missing(const std::vector<Key>& requests) const {
    std::vector<Key> keys;
    for (const Key& request : requests) {
        const Key key = keyFor(request);
        if (!textures_.contains(key) && !failed_.contains(key.art) &&
            std::find(keys.begin(), keys.end(), key) == keys.end()) {
            keys.push_back(key);
        }
    }
    return keys;
}

void ArtCache::prepare(const std::vector<Key>& requests) {
    takeDone(missing(requests));
    // Asked again, as the batches just drained may have stored or failed some of these keys.
    std::vector<Key> keys = missing(requests);
    if (keys.empty()) return;
    rasterisations_ += static_cast<int>(keys.size());
    RasterBatch batch(assets_, std::move(keys));
    // Waiting on each picture, the loop ends once the batch has handed over all of them.
    while (auto raster = batch.take(true))
        store(std::move(*raster));
}

void ArtCache::rasteriseAhead(const std::vector<Key>& requests) {
    std::vector<Key> keys = missing(requests);
    // Keys that a batch under way still holds are left to that batch.
    std::erase_if(keys, [this](const Key& key) {
        return std::any_of(underWay_.begin(), underWay_.end(),
                           [&](const auto& batch) { return batch->holds(key); });
    });
    if (keys.empty()) return;
    rasterisations_ += static_cast<int>(keys.size());
    underWay_.push_back(std::make_unique<RasterBatch>(assets_, std::move(keys)));
}

std::unique_ptr<RasterBatch> ArtCache::rasteriseEarly(const std::filesystem::path& assets,
                                                      const std::vector<Key>& requests) {
    std::vector<Key> keys;
    for (const Key& request : requests) {
        const Key key = keyFor(request.art, request.width, request.height, 0, 0);
        if (std::find(keys.begin(), keys.end(), key) == keys.end()) keys.push_back(key);
    }
    return std::make_unique<RasterBatch>(assets, std::move(keys));
}

void ArtCache::adopt(std::unique_ptr<RasterBatch> batch) {
    rasterisations_ += static_cast<int>(batch->size());
    underWay_.push_back(std::move(batch));
}

void ArtCache::clear() {
    textures_.clear();
    // failed_ is kept, so art that failed stays failed at the new scale.
    underWay_.clear();
}

void ArtCache::takeDone(const std::vector<Key>& needed) {
    for (const auto& batch : underWay_) {
        // With wait, every picture of that batch is taken; without, only the ones already
        // finished.
        const bool wait =
            std::any_of(needed.begin(), needed.end(), [&](const Key& key) { return batch->holds(key); });
        while (auto raster = batch->take(wait))
            store(std::move(*raster));
    }
    std::erase_if(underWay_, [](const auto& batch) { return batch->empty(); });
}

SDL_Texture* ArtCache::store(RasterBatch::Raster raster) {
    if (failed_.contains(raster.key.art)) return nullptr;
    TexturePtr texture(raster.surface ? SDL_CreateTextureFromSurface(renderer_, raster.surface.get())
                                      : nullptr);
    if (!texture) {
        // failed_ is checked first, so this warns once for each art name.
        warn("cannot draw the art \"" + raster.key.art +
             "\": " + (raster.surface ? SDL_GetError() : raster.error));
        failed_.insert(raster.key.art);
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    // emplace keeps a texture already under the key and returns that one.
    return textures_.emplace(raster.key, std::move(texture)).first->second.get();
}
