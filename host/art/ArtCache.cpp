/*
 * Keeps one texture for each art name and size, keyed by ArtKey, where an SVG size is capped to
 * the renderer's largest texture and a bitmap size is dropped. texture() serves a frame from the
 * map, draws the largest other size while a batch from rasteriseAhead runs, and rasterises on the
 * spot only when nothing else can be drawn. makeReady and finishAhead turn finished rasters into
 * textures through store, which records a failure once for each art name. Each texture carries the
 * generation it was last wanted or made at, so newSizes followed by dropOld discards sizes the
 * present scale no longer asks for.
 */
#include "host/art/ArtCache.h"

#include "runtime/lang/Log.h"

#include <algorithm>
#include <climits>
#include <cmath>

// When the renderer gives no info, both limits stay 0, which viewFor takes as no limit.
ArtCache::ArtCache(SDL_Renderer* renderer, std::filesystem::path assets)
    : renderer_(renderer), assets_(std::move(assets)) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer_, &info) == 0) {
        maxWidth_ = info.max_texture_width;
        maxHeight_ = info.max_texture_height;
    }
}

// A bitmap collapses to 0×0, so one texture serves every size. An SVG size is raised to at least
// 1, then scaled by the smaller ratio so it keeps its shape: with limits of 4096×4096, 8192×2048
// gives shrink 0.5 and becomes 4096×1024.
ArtKeyView ArtCache::viewFor(std::string_view art, int width, int height, int maxWidth, int maxHeight) {
    if (!ArtKey::isSvg(art)) return {art, 0, 0};
    width = std::max(width, 1);
    height = std::max(height, 1);
    double shrink = 1;
    if (maxWidth > 0 && width > maxWidth) shrink = std::min(shrink, double(maxWidth) / width);
    if (maxHeight > 0 && height > maxHeight) shrink = std::min(shrink, double(maxHeight) / height);
    if (shrink < 1) {
        // The clamp stops floor from rounding a side to 0 and keeps each side within its limit.
        width = std::clamp(static_cast<int>(std::floor(width * shrink)), 1, maxWidth > 0 ? maxWidth : width);
        height =
            std::clamp(static_cast<int>(std::floor(height * shrink)), 1, maxHeight > 0 ? maxHeight : height);
    }
    return {art, width, height};
}

ArtCache::Key ArtCache::keyFor(const std::string& art, int width, int height, int maxWidth, int maxHeight) {
    const ArtKeyView view = viewFor(art, width, height, maxWidth, maxHeight);
    return {art, view.width, view.height};
}

// At 1×1 with no limits, an SVG is parsed and rasterised as cheaply as can be and a bitmap is
// decoded; no member or renderer is touched.
std::string ArtCache::problemWith(const std::filesystem::path& assets, const std::string& art) {
    const RasterBatch::Raster raster = RasterBatch::rasterise(assets, keyFor(art, 1, 1, 0, 0));
    return raster.surface ? std::string() : raster.error;
}

SDL_Texture* ArtCache::texture(std::string_view art, int width, int height) {
    const ArtKeyView key = viewFor(art, width, height);
    // A hit is stamped with the present generation, so dropOld keeps it.
    if (const auto found = textures_.find(key); found != textures_.end()) {
        found->second.generation = generation_;
        return found->second.texture.get();
    }
    // Art that failed once returns null at once, with no second warning.
    if (failed_.contains(art)) return nullptr;
    SDL_Texture* other = otherSize(art);
    const bool begun = underWay(key);
    // The other size is drawn now, and the wanted size is queued for the next rasteriseAhead
    // unless a batch already holds it or it is queued already.
    if (other) {
        if (!begun && std::none_of(wanted_.begin(), wanted_.end(),
                                   [&](const Key& wanted) { return ArtKeyView(wanted) == key; }))
            wanted_.push_back({std::string(art), key.width, key.height});
        return other;
    }
    // Nothing to draw instead: the art is needed for this very frame.
    if (begun) return waitFor(key);
    // With nothing under way and no other size, the art is rasterised on this thread and counted
    // like any other rasterisation.
    ++rasterisations_;
    return store(RasterBatch::rasterise(assets_, {std::string(art), key.width, key.height}), generation_);
}

bool ArtCache::ready(std::string_view art, int width, int height) const {
    const ArtKeyView key = viewFor(art, width, height);
    // Follows texture()'s branches without doing any work; any other size of the art makes it
    // count as ready.
    return textures_.contains(key) || failed_.contains(art) || otherSize(art) || underWay(key);
}

bool ArtCache::underWay(const ArtKeyView& key) const {
    return std::any_of(underWay_.begin(), underWay_.end(),
                       [&](const UnderWay& work) { return work.batch->holds(key); });
}

// Keys sort by name, then width, then height, so starting at INT_MIN sizes reaches this name's
// first key, and the loop stops at the next name. On equal areas the first one found, the
// narrowest, is kept.
SDL_Texture* ArtCache::otherSize(std::string_view art) const {
    SDL_Texture* largest = nullptr;
    long largestArea = -1;
    for (auto it = textures_.lower_bound(ArtKeyView{art, INT_MIN, INT_MIN});
         it != textures_.end() && it->first.art == art; ++it) {
        const long area = long(it->first.width) * it->first.height;
        if (area > largestArea) {
            largest = it->second.texture.get();
            largestArea = area;
        }
    }
    return largest;
}

// Each request is normalised with keyFor first, so two requests that shrink or collapse to the
// same key are listed once.
std::vector<ArtCache::Key> ArtCache::missing(const std::vector<Key>& requests) const {
    std::vector<Key> keys;
    for (const Key& request : requests) {
        const Key key = keyFor(request);
        if (!textures_.contains(key) && !failed_.contains(key.art) && !underWay(key) &&
            std::find(keys.begin(), keys.end(), key) == keys.end()) {
            keys.push_back(key);
        }
    }
    return keys;
}

// ready() drops art that texture() could already serve in some way, then missing() normalises and
// removes duplicates. The batch is drained with blocking takes, so every texture is stored before
// this returns.
void ArtCache::prepare(const std::vector<Key>& requests) {
    std::vector<Key> keys;
    for (const Key& request : requests) {
        if (!ready(request.art, request.width, request.height)) keys.push_back(request);
    }
    keys = missing(keys);
    if (keys.empty()) return;
    rasterisations_ += static_cast<int>(keys.size());
    RasterBatch batch(assets_, std::move(keys));
    while (auto raster = batch.take(true))
        store(std::move(*raster), generation_);
}

void ArtCache::rasteriseAhead(const std::vector<Key>& requests) {
    // Those made already are of the present sizes too, whatever size they were made for.
    for (const Key& request : requests) {
        // Stamping them keeps dropOld from discarding them after newSizes.
        if (const auto found = textures_.find(keyFor(request)); found != textures_.end())
            found->second.generation = generation_;
    }
    std::vector<Key> keys = missing(requests);
    // Sizes that texture() stretched for join the new batch unless already in it; wanted_ is
    // emptied either way.
    for (Key& wanted : missing(wanted_)) {
        if (std::find(keys.begin(), keys.end(), wanted) == keys.end()) keys.push_back(std::move(wanted));
    }
    wanted_.clear();
    if (keys.empty()) return;
    rasterisations_ += static_cast<int>(keys.size());
    // The batch records the generation it was begun at, and its textures are stored at that
    // generation, so a batch begun before newSizes yields textures dropOld may discard unless they
    // are asked for again.
    underWay_.push_back({std::make_unique<RasterBatch>(assets_, std::move(keys)), generation_});
}

// Time is checked only once a texture has been made, so any finished raster is turned into a
// texture even when seconds is 0. take(false) does not wait, so a batch still rasterising yields
// nothing yet, and emptied batches are removed at the end.
int ArtCache::makeReady(double seconds) {
    const Uint64 start = SDL_GetPerformanceCounter();
    const auto spent = [&] {
        return double(SDL_GetPerformanceCounter() - start) / double(SDL_GetPerformanceFrequency());
    };
    int made = 0;
    for (UnderWay& work : underWay_) {
        while (!(made > 0 && spent() >= seconds)) {
            std::optional<RasterBatch::Raster> raster = work.batch->take(false);
            if (!raster) break;
            store(std::move(*raster), work.generation);
            ++made;
        }
    }
    std::erase_if(underWay_, [](const UnderWay& work) { return work.batch->empty(); });
    return made;
}

void ArtCache::finishAhead() {
    for (UnderWay& work : underWay_) {
        while (auto raster = work.batch->take(true))
            store(std::move(*raster), work.generation);
    }
    underWay_.clear();
}

void ArtCache::dropOld() {
    // After one newSizes, generation_ is 1, and a texture still stamped 0 (neither asked for since
    // nor made by a later batch) is freed.
    std::erase_if(textures_, [this](const auto& entry) { return entry.second.generation < generation_; });
}

SDL_Texture* ArtCache::waitFor(const ArtKeyView& key) {
    SDL_Texture* found = nullptr;
    for (UnderWay& work : underWay_) {
        if (!work.batch->holds(key)) continue;
        // Pictures done before it are made textures on the way: they were rasterised to be used.
        while (work.batch->holds(key)) {
            std::optional<RasterBatch::Raster> raster = work.batch->take(true);
            if (!raster) break;
            const bool wantedOne = ArtKeyView(raster->key) == key;
            // Only the wanted picture gets the present generation; the others keep their batch's,
            // as makeReady would store them.
            SDL_Texture* made = store(std::move(*raster), wantedOne ? generation_ : work.generation);
            if (wantedOne) found = made;
        }
        break;
    }
    std::erase_if(underWay_, [](const UnderWay& work) { return work.batch->empty(); });
    return found;
}

void ArtCache::keep(const Key& key, TexturePtr texture) {
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    // This replaces any texture already kept under the key and stamps it with the present
    // generation.
    textures_.insert_or_assign(key, Made{std::move(texture), generation_});
}

// A raster of art that failed is dropped. When the key already has a texture (made by texture() or
// prepare while the batch ran), the raster is discarded and the newer of the two generations is
// kept. A surface that cannot become a texture fails too, is warned of once and is remembered by
// name, so every size of that art returns null.
SDL_Texture* ArtCache::store(RasterBatch::Raster raster, int generation) {
    if (failed_.contains(raster.key.art)) return nullptr;
    if (const auto found = textures_.find(raster.key); found != textures_.end()) {
        found->second.generation = std::max(found->second.generation, generation);
        return found->second.texture.get();
    }
    TexturePtr texture(raster.surface ? SDL_CreateTextureFromSurface(renderer_, raster.surface.get())
                                      : nullptr);
    if (!texture) {
        warn("cannot draw the art \"" + raster.key.art +
             "\": " + (raster.surface ? SDL_GetError() : raster.error));
        failed_.insert(raster.key.art);
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    return textures_.emplace(std::move(raster.key), Made{std::move(texture), generation})
        .first->second.texture.get();
}
