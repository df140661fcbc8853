#pragma once

#include "host/SdlHandles.h"

#include <compare>
#include <filesystem>
#include <map>
#include <set>
#include <string>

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
    // Drops every texture, as when the output scale changed and the old sizes are of no more use.
    void clear() { textures_.clear(); }

    // How many times art was rasterised or decoded.
    int rasterisations() const { return rasterisations_; }

    // The key a request is kept under: bitmaps ignore the size, and sizes beyond the renderer's largest
    // texture shrink to fit it, keeping their shape.
    static Key keyFor(const std::string& art, int width, int height, int maxWidth, int maxHeight);

  private:
    SurfacePtr rasterise(const Key& key) const;

    SDL_Renderer* renderer_;
    std::filesystem::path assets_;
    int maxWidth_ = 0;
    int maxHeight_ = 0;
    std::map<Key, TexturePtr> textures_;
    std::set<std::string> failed_;
    int rasterisations_ = 0;
};
