#pragma once

#include "host/art/ArtKey.h"
#include "host/art/RasterBatch.h"
#include "host/art/SdlHandles.h"

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

// Textures of the movie's art. An SVG is rasterised at the size it covers on the screen, once for each
// size it is asked at; a PNG is decoded once and scaled when drawn. Art is rasterised ahead on worker
// threads and made a texture a few at a time in the spare time of frames. While the texture of a new size
// is being made (after a resize), the art is drawn from a texture it has at another size, stretched; the
// old sizes are dropped once the new ones are all made. Looking a texture up copies no name.
class ArtCache {
  public:
    ArtCache(SDL_Renderer* renderer, std::filesystem::path assets);

    using Key = ArtKey;

    // The texture to draw the art at that size (pixels) with: the one made at that size; else, while that
    // one is being made, one of the same art at another size, to be stretched; else the one at that size,
    // made now, waiting for it if it is under way. Null when the art cannot be read, with one warning for
    // each art file.
    SDL_Texture* texture(std::string_view art, int width, int height);
    // True when texture() has something to give without rasterising: a texture of the art at any size,
    // art under way at that size, or art known not to be readable.
    bool ready(std::string_view art, int width, int height) const;
    // Makes textures of the requests that are not ready, rasterising them side by side on several threads
    // and waiting for them: art that shows before it could be made ahead.
    void prepare(const std::vector<Key>& requests);

    // Begins rasterising the requests that have no texture at their size and are not under way, on worker
    // threads, without waiting for them; also those that texture() had to stretch another size for.
    void rasteriseAhead(const std::vector<Key>& requests);
    // Makes textures of the art rasterised ahead that is done, one after another for about `seconds` (at
    // least one when any is done); returns how many it made.
    int makeReady(double seconds);
    // Waits for all the art under way and makes its textures.
    void finishAhead();
    // True when no art is under way and none waits to be rasterised ahead.
    bool settled() const { return underWay_.empty() && wanted_.empty(); }

    // The output scale changed: every texture made so far is kept, to be drawn stretched, until dropOld.
    // Sizes that texture() wanted at the old scale are not wanted any more.
    void newSizes() {
        ++generation_;
        wanted_.clear();
    }
    // Drops the textures that were neither asked for at their size nor made since newSizes.
    void dropOld();

    // Keeps a texture of the art at that size made elsewhere (before the first frame, from art rasterised
    // early or kept in a file), as if it had made it.
    void keep(const Key& key, TexturePtr texture);

    // How many times art was rasterised or decoded, or began to be.
    int rasterisations() const { return rasterisations_; }
    // How many textures are kept, at all sizes.
    std::size_t textures() const { return textures_.size(); }

    // The key a request is kept under: bitmaps ignore the size, and sizes beyond the renderer's largest
    // texture shrink to fit it, keeping their shape. A largest size of 0 sets no limit.
    static Key keyFor(const std::string& art, int width, int height, int maxWidth, int maxHeight);

    // Why the art file (relative to `assets`) cannot be drawn, or empty when it can: it is read and
    // rasterised as small as can be. Safe on any thread.
    static std::string problemWith(const std::filesystem::path& assets, const std::string& art);

  private:
    // A texture and the last output scale (counted by newSizes) it was asked for or made at.
    struct Made {
        TexturePtr texture;
        int generation = 0;
    };
    // A batch of art under way and the output scale it was begun for.
    struct UnderWay {
        std::unique_ptr<RasterBatch> batch;
        int generation = 0;
    };

    static ArtKeyView viewFor(std::string_view art, int width, int height, int maxWidth, int maxHeight);
    ArtKeyView viewFor(std::string_view art, int width, int height) const {
        return viewFor(art, width, height, maxWidth_, maxHeight_);
    }
    Key keyFor(const Key& request) const {
        const ArtKeyView view = viewFor(request.art, request.width, request.height);
        return {request.art, view.width, view.height};
    }
    bool underWay(const ArtKeyView& key) const;
    // Another size of the art; the largest, which looks best stretched.
    SDL_Texture* otherSize(std::string_view art) const;
    // The keys of requests that have neither a texture at their size, nor a failure, nor art under way.
    std::vector<Key> missing(const std::vector<Key>& requests) const;
    // Makes textures of the pictures of the batch until the one of `key` is taken.
    SDL_Texture* waitFor(const ArtKeyView& key);
    SDL_Texture* store(RasterBatch::Raster raster, int generation);

    SDL_Renderer* renderer_;
    std::filesystem::path assets_;
    int maxWidth_ = 0;
    int maxHeight_ = 0;
    std::map<Key, Made, ArtKeyOrder> textures_;
    std::set<std::string, std::less<>> failed_;
    std::vector<UnderWay> underWay_;
    // Sizes that texture() stretched another size for, to rasterise ahead.
    std::vector<Key> wanted_;
    int generation_ = 0;
    int rasterisations_ = 0;
};
