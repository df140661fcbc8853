#pragma once

#include "host/art/ArtCache.h"
#include "host/art/ArtKey.h"
#include "host/art/RasterBatch.h"
#include "host/art/RasterFile.h"

#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

// The art of the first frame, made textures before the frame is drawn: read from a file of the cache that
// an earlier launch kept it in (a few milliseconds), else rasterised on worker threads while SDL makes the
// renderer (the title's backdrop alone takes some twenty milliseconds of a core) and then kept in that
// file, written on a thread of its own. A file that does not hold this art at these sizes, from these art
// files and this rasteriser, or is damaged, is made again.
class FirstFrameArt {
  public:
    // Looks the art (relative to `assets`, at sizes in pixels) up in `cacheFile`, and begins rasterising it
    // when it is not there. An empty `cacheFile` keeps nothing.
    FirstFrameArt(std::filesystem::path assets, const std::vector<ArtKey>& keys,
                  std::filesystem::path cacheFile);
    FirstFrameArt(const FirstFrameArt&) = delete;
    FirstFrameArt& operator=(const FirstFrameArt&) = delete;
    // Waits for the cache file to be written.
    ~FirstFrameArt() = default;

    // Gives `art` a texture of each piece that can be drawn, waiting for the rasterising; art that cannot be
    // drawn is left to `art` to warn about when it is drawn. Begins writing the cache file when it did not
    // hold the art whole.
    void finish(SDL_Renderer* renderer, ArtCache& art);

    // True when the art was found in the cache file (whole or not).
    bool foundInCache() const { return kept_.has_value(); }
    // Waits until the cache file is written, if it is being written. For tests.
    void waitForCacheFile();

  private:
    void keepInCache(std::vector<RasterBatch::Raster> rasters);

    std::filesystem::path assets_;
    std::filesystem::path cacheFile_;
    std::vector<ArtKey> keys_;
    // The checksums of the art files, one a key; empty when one cannot be read or is not SVG art.
    std::vector<std::uint64_t> artHashes_;
    std::optional<RasterFile> kept_;
    std::unique_ptr<RasterBatch> batch_;
    std::jthread writer_;
};
