#pragma once

#include "host/art/ArtKey.h"

#include "runtime/io/RegularFile.h"

#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// Pictures of SVG art rasterised at their sizes, kept in one file of the cache so that a launch can show
// its first frame without rasterising it. The file holds, with each picture, the checksum of the art file
// it was made of, and with all of them what rasterised them (ImageLibrary::identity); a checksum covers
// its header and one each picture's pixels. Nothing in it is taken on trust: a picture is used only when its
// art file, its size and the rasteriser are the same now and its pixels are whole.
class RasterFile {
  public:
    // A picture as kept: the art at the size it was asked for, and the pixels the rasteriser made of it
    // (which keeps the art's shape): `width` by `height` 32-bit pixels of `format` (an
    // SDL_PixelFormatEnum), rows one after another.
    struct Picture {
        ArtKey key;
        int width = 0;
        int height = 0;
        std::uint32_t format = 0;
        std::uint64_t offset = 0;
        std::uint64_t pixelHash = 0;
        std::size_t bytes() const { return std::size_t(width) * std::size_t(height) * 4; }
    };

    // The largest file read or written, bytes: a first frame of a window of 4,000 pixels a side.
    static constexpr std::uint64_t largest = std::uint64_t(160) << 20;

    // Opens the file when it holds a picture of each of `keys`, in that order, made by a rasteriser that
    // would load now from art files whose checksums are `artHashes` (one a key); nullopt when it does not,
    // or is damaged, cut short, not a regular file or larger than `largest`.
    static std::optional<RasterFile> open(const std::filesystem::path& file, const std::vector<ArtKey>& keys,
                                          const std::vector<std::uint64_t>& artHashes);
    RasterFile(RasterFile&&) = default;
    RasterFile& operator=(RasterFile&&) = default;

    const std::vector<Picture>& pictures() const { return pictures_; }
    // Reads the pixels of picture `index` into `pixels` (bytes() of them); false when they are not the
    // ones written.
    bool read(std::size_t index, void* pixels) const;

    // Writes the file, over any other, for pictures of art files whose checksums are `artHashes` (one a
    // picture), made by the rasteriser of that identity. False when it cannot be written, a picture is not
    // of 32-bit pixels, or the whole would be larger than `largest`.
    static bool write(const std::filesystem::path& file,
                      const std::vector<std::pair<ArtKey, const SDL_Surface*>>& pictures,
                      const std::vector<std::uint64_t>& artHashes, const std::string& rasteriser);

    // The checksum of a file's bytes, as `artHashes` takes it; nullopt when it cannot be read or is larger
    // than art files are (16 MiB).
    static std::optional<std::uint64_t> fileHash(const std::filesystem::path& file);

  private:
    RasterFile(RegularFile file, std::vector<Picture> pictures)
        : file_(std::move(file)), pictures_(std::move(pictures)) {}
    // Kept open, so that the pixels come from the file whose header was checked, even if another launch
    // replaces it meanwhile.
    RegularFile file_;
    std::vector<Picture> pictures_;
};
