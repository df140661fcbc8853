/*
 * Rasterises a fixed list of art keys on worker threads and hands the pictures, in the order they
 * finish, to one taking thread. Workers claim keys by index under the lock, rasterise outside it
 * and queue the results on done_, waking finished_; take pops them and marks their index taken,
 * which holds reads. The destructor stops workers from claiming more keys.
 */
#include "host/RasterBatch.h"

#include "host/ImageLibrary.h"

#include <algorithm>
#include <string_view>

RasterBatch::RasterBatch(const std::filesystem::path& assets, std::vector<ArtKey> keys)
    : keys_(std::move(keys)), taken_(keys_.size(), false) {
    // hardware_concurrency may report 0, hence at least 1; no keys means no workers, and 3 keys on
    // 8 cores make 3.
    const std::size_t workers =
        std::min<std::size_t>(keys_.size(), std::max(1u, std::thread::hardware_concurrency()));
    workers_.reserve(workers);
    for (std::size_t i = 0; i < workers; ++i)
        workers_.emplace_back([this, assets] { work(assets); });
}

RasterBatch::~RasterBatch() {
    {
        const std::lock_guard guard(lock_);
        stopping_ = true;
    }
    workers_.clear();
}

void RasterBatch::work(const std::filesystem::path& assets) {
    for (;;) {
        std::size_t i = 0;
        {
            const std::lock_guard guard(lock_);
            if (stopping_ || next_ == keys_.size()) break;
            i = next_++;
        }
        // Outside the lock, so the workers rasterise side by side.
        Raster raster = rasterise(assets, keys_[i]);
        {
            const std::lock_guard guard(lock_);
            done_.emplace_back(i, std::move(raster));
        }
        finished_.notify_one();
    }
    // SDL frees its per-thread error text only for threads it started itself.
    SDL_TLSCleanup();
}

bool RasterBatch::holds(const ArtKeyView& key) const {
    for (std::size_t i = 0; i < keys_.size(); ++i) {
        // taken_ is used without the lock, so holds and take belong to one thread.
        if (!taken_[i] && ArtKeyView(keys_[i]) == key) return true;
    }
    return false;
}

std::optional<RasterBatch::Raster> RasterBatch::take(bool wait) {
    // Without this, waiting with every picture already taken would block for ever.
    if (empty()) return std::nullopt;
    std::unique_lock guard(lock_);
    if (wait) finished_.wait(guard, [this] { return !done_.empty(); });
    if (done_.empty()) return std::nullopt;
    auto [i, raster] = std::move(done_.front());
    done_.pop_front();
    guard.unlock();
    taken_[i] = true;
    ++takenCount_;
    return std::move(raster);
}

// Static and touching no member, so any thread can call it.
RasterBatch::Raster RasterBatch::rasterise(const std::filesystem::path& assets, const ArtKey& key) {
    const std::string path = (assets / key.art).string();
    Raster raster{key, nullptr, {}};
    const ImageLibrary* images = ImageLibrary::get();
    if (!images) {
        raster.error = ImageLibrary::problem();
        return raster;
    }
    if (!key.isSvg()) {
        raster.surface.reset(images->load(path.c_str()));
    } else if (std::size_t size = 0; auto* text = static_cast<char*>(SDL_LoadFile(path.c_str(), &size))) {
        // SDL_image takes any text for an empty picture, then refuses it and leaks it: refused here first.
        if (std::string_view(text, size).find("<svg") == std::string_view::npos) {
            SDL_SetError("no <svg> element in %s", path.c_str());
        } else {
            SDL_RWops* memory = SDL_RWFromConstMem(text, static_cast<int>(size));
            raster.surface.reset(images->loadSizedSvg(memory, key.width, key.height));
            SDL_RWclose(memory);
        }
        SDL_free(text);
    }
    // SDL keeps its error for each thread: taken along to the thread that warns.
    if (!raster.surface) raster.error = SDL_GetError();
    return raster;
}
