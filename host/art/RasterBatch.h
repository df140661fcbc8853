#pragma once

#include "host/art/ArtKey.h"
#include "host/art/SdlHandles.h"

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

// Art rasterised side by side on worker threads, begun as the batch is made: a screen of new art costs
// about as long as its largest piece. The thread that owns the renderer takes each picture as it is done
// and makes it a texture, so few pictures wait in memory at once. Needs no renderer, so it can begin while
// SDL is still making one.
class RasterBatch {
  public:
    // A rasterised picture, or why there is none.
    struct Raster {
        ArtKey key;
        SurfacePtr surface;
        std::string error;
    };

    // The largest SVG file that is read, bytes: some five hundred times the game's largest.
    static constexpr std::size_t maxSvgFileBytes = 4 << 20;
    // The largest bitmap file that is read, bytes.
    static constexpr std::size_t maxBitmapFileBytes = 16 << 20;
    // The widest and tallest bitmap that is decoded, pixels: a screen's worth of art, and 64 MB decoded.
    // Bitmap art is PNG only, whose header tells its size before decoding.
    static constexpr std::uint32_t maxBitmapSide = 4096;

    // Begins rasterising `keys` (art relative to `assets`, sizes in pixels; a bitmap's size is ignored).
    RasterBatch(const std::filesystem::path& assets, std::vector<ArtKey> keys);
    RasterBatch(const RasterBatch&) = delete;
    RasterBatch& operator=(const RasterBatch&) = delete;
    // Waits for the pictures under way; those not begun yet are dropped.
    ~RasterBatch();

    // True when the key is in this batch and was not taken yet.
    bool holds(const ArtKeyView& key) const;
    // How many pictures the batch makes.
    std::size_t size() const { return keys_.size(); }
    // True once every picture was taken.
    bool empty() const { return takenCount_ == keys_.size(); }

    // A picture that is done and was not taken yet, in the order they finish; with `wait`, waits for one
    // when none is done. Empty when no picture is left, or (without `wait`) none is done.
    std::optional<Raster> take(bool wait);

    // Rasterises one picture on the calling thread; safe on any thread.
    static Raster rasterise(const std::filesystem::path& assets, const ArtKey& key);

  private:
    void work(const std::filesystem::path& assets);

    // Read by the workers, never changed once they run.
    const std::vector<ArtKey> keys_;
    // The owner's alone.
    std::vector<bool> taken_;
    std::size_t takenCount_ = 0;

    std::mutex lock_;
    std::condition_variable finished_;
    // Under lock_: the next key to begin, the pictures done (with their keys' indexes), and whether to stop.
    std::size_t next_ = 0;
    std::deque<std::pair<std::size_t, Raster>> done_;
    bool stopping_ = false;

    std::vector<std::jthread> workers_;
};
