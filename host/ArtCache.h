#pragma once

#include "host/ArtKey.h"
#include "host/RasterBatch.h"
#include "host/SdlHandles.h"

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

// Textures of the movie's art. An SVG is rasterised at the size it covers on the screen, once for each
// size it is asked at; a PNG is decoded once and scaled when drawn. Art can be rasterised ahead, on
// worker threads, and is made a texture when it is first needed or found done.
class ArtCache {
  public:
    ArtCache(SDL_Renderer* renderer, std::filesystem::path assets);

    using Key = ArtKey;

    // The texture for the art at that size (pixels); null when the art cannot be read, with one warning
    // for each art file.
    SDL_Texture* texture(const std::string& art, int width, int height);
    // Makes textures of all the art a frame draws, rasterising what is new side by side on several
    // threads and waiting for what is being rasterised ahead.
    void prepare(const std::vector<Key>& requests);
    // Begins rasterising the art that is neither cached nor under way, without waiting for it.
    void rasteriseAhead(const std::vector<Key>& requests);
    // Begins rasterising art before there is a renderer, and so a cache, to make textures of it: a cache
    // takes the batch over with adopt. Sizes are not limited to a renderer's largest texture.
    static std::unique_ptr<RasterBatch> rasteriseEarly(const std::filesystem::path& assets,
                                                       const std::vector<Key>& requests);
    // Takes over a batch that rasteriseEarly began.
    void adopt(std::unique_ptr<RasterBatch> batch);
    // Drops every texture and the art under way, as when the output scale changed and the old sizes are of
    // no more use.
    void clear();

    // How many times art was rasterised or decoded, or began to be.
    int rasterisations() const { return rasterisations_; }

    // The key a request is kept under: bitmaps ignore the size, and sizes beyond the renderer's largest
    // texture shrink to fit it, keeping their shape. A largest size of 0 sets no limit.
    static Key keyFor(const std::string& art, int width, int height, int maxWidth, int maxHeight);

    // Why the art file (relative to `assets`) cannot be drawn, or empty when it can: it is read and
    // rasterised as small as can be. Safe on any thread.
    static std::string problemWith(const std::filesystem::path& assets, const std::string& art);

  private:
    Key keyFor(const Key& request) const {
        return keyFor(request.art, request.width, request.height, maxWidth_, maxHeight_);
    }
    // The keys of requests that have neither a texture nor a failure, each once.
    std::vector<Key> missing(const std::vector<Key>& requests) const;
    // Makes textures of what the batches under way have done, waiting for every picture of those that hold
    // one of `needed`.
    void takeDone(const std::vector<Key>& needed);
    SDL_Texture* store(RasterBatch::Raster raster);

    SDL_Renderer* renderer_;
    std::filesystem::path assets_;
    int maxWidth_ = 0;
    int maxHeight_ = 0;
    std::map<Key, TexturePtr> textures_;
    std::set<std::string> failed_;
    std::vector<std::unique_ptr<RasterBatch>> underWay_;
    int rasterisations_ = 0;
};
