#pragma once

#include "host/SdlHandles.h"

#include <compare>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

// Textures of the movie's art. An SVG is rasterised at the size it covers on the screen, once for each
// size it is asked at; a PNG is decoded once and scaled when drawn.
class ArtCache {
  public:
    ArtCache(SDL_Renderer* renderer, std::filesystem::path assets);

    // What a texture is made from: an art file (relative to the assets folder) at a size in pixels.
    struct Key {
        std::string art;
        int width = 0;
        int height = 0;
        auto operator<=>(const Key&) const = default;
    };

    // The texture for the art at that size (pixels); null when the art cannot be read, with one warning
    // for each art file.
    SDL_Texture* texture(const std::string& art, int width, int height);
    // Rasterises the arts of a frame that are not cached yet side by side on several threads, so that a
    // screen of new art costs about as long as its largest piece.
    void prepare(const std::vector<Key>& requests);
    // Drops every texture, as when the output scale changed and the old sizes are of no more use.
    void clear() { textures_.clear(); }

    // How many times art was rasterised or decoded.
    int rasterisations() const { return rasterisations_; }

    // The key a request is kept under: bitmaps ignore the size, and sizes beyond the renderer's largest
    // texture shrink to fit it, keeping their shape.
    static Key keyFor(const std::string& art, int width, int height, int maxWidth, int maxHeight);

    // Why the art file (relative to `assets`) cannot be drawn, or empty when it can: it is read and
    // rasterised as small as can be. Safe on any thread.
    static std::string problemWith(const std::filesystem::path& assets, const std::string& art);

  private:
    // A rasterised picture, or why there is none.
    struct Raster {
        SurfacePtr surface;
        std::string error;
    };
    // Safe on any thread.
    static Raster rasterise(const std::filesystem::path& assets, const Key& key);
    Key keyFor(const Key& request) const {
        return keyFor(request.art, request.width, request.height, maxWidth_, maxHeight_);
    }
    SDL_Texture* store(const Key& key, Raster raster);

    SDL_Renderer* renderer_;
    std::filesystem::path assets_;
    int maxWidth_ = 0;
    int maxHeight_ = 0;
    std::map<Key, TexturePtr> textures_;
    std::set<std::string> failed_;
    int rasterisations_ = 0;
};
