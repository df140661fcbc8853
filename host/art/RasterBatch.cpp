#include "host/art/RasterBatch.h"

#include "host/art/ImageLibrary.h"

#include "runtime/io/FileBytes.h"

#include <algorithm>
#include <cstdint>
#include <string_view>

RasterBatch::RasterBatch(const std::filesystem::path& assets, std::vector<ArtKey> keys)
    : keys_(std::move(keys)), taken_(keys_.size(), false) {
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
        if (!taken_[i] && ArtKeyView(keys_[i]) == key) return true;
    }
    return false;
}

std::optional<RasterBatch::Raster> RasterBatch::take(bool wait) {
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

namespace {

// The width and height in a PNG's header, or nullopt when the bytes do not begin as a PNG.
std::optional<std::pair<std::uint32_t, std::uint32_t>> pngSize(std::string_view bytes) {
    // The signature, then the header chunk: its length, "IHDR", the width and the height.
    const std::string_view signature("\x89PNG\r\n\x1a\n", 8);
    if (bytes.size() < 24 || bytes.substr(0, 8) != signature || bytes.substr(12, 4) != "IHDR")
        return std::nullopt;
    const auto bigEndian = [&](std::size_t at) {
        std::uint32_t value = 0;
        for (std::size_t i = 0; i < 4; ++i)
            value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
        return value;
    };
    return std::make_pair(bigEndian(16), bigEndian(20));
}

// Decodes a picture from the file's bytes, or sets SDL's error.
SDL_Surface* decode(const ImageLibrary& images, const std::string& bytes, const ArtKey& key) {
    if (key.isSvg()) {
        // SDL_image takes any text for an empty picture, then refuses it and leaks it: refused here first.
        if (bytes.find("<svg") == std::string::npos) {
            SDL_SetError("it holds no <svg> element");
            return nullptr;
        }
    } else {
        // The header alone decides what the decoder asks of memory. Only a PNG's is read here, so a
        // picture in another format, which SDL_image would take too, is not decoded unchecked.
        const auto size = pngSize(bytes);
        if (!size) {
            SDL_SetError("it is not a PNG picture");
            return nullptr;
        }
        if (size->first > RasterBatch::maxBitmapSide || size->second > RasterBatch::maxBitmapSide) {
            SDL_SetError("it is %u x %u pixels; at most %u a side is read",
                         static_cast<unsigned>(size->first), static_cast<unsigned>(size->second),
                         static_cast<unsigned>(RasterBatch::maxBitmapSide));
            return nullptr;
        }
    }
    SDL_RWops* memory = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!memory) return nullptr;
    SDL_Surface* surface =
        key.isSvg() ? images.loadSizedSvg(memory, key.width, key.height) : images.loadRw(memory, 0);
    SDL_RWclose(memory);
    return surface;
}

} // namespace

RasterBatch::Raster RasterBatch::rasterise(const std::filesystem::path& assets, const ArtKey& key) {
    Raster raster{key, nullptr, {}};
    const ImageLibrary* images = ImageLibrary::get();
    if (!images) {
        raster.error = ImageLibrary::problem();
        return raster;
    }
    const FileBytes contents =
        readFileBytes(assets / key.art, key.isSvg() ? maxSvgFileBytes : maxBitmapFileBytes);
    if (contents.problem) {
        raster.error = "it " + *contents.problem;
        return raster;
    }
    raster.surface.reset(decode(*images, contents.bytes, key));
    // SDL keeps its error for each thread: taken along to the thread that warns.
    if (!raster.surface) raster.error = SDL_GetError();
    return raster;
}
