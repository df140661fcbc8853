#pragma once

#include <cstdint>
#include <filesystem>
#include <set>
#include <string>

// Art files known to be drawable, by the checksum of their bytes, with the rasteriser that drew them
// (ImageLibrary::identity), kept in a file of the cache. The install check takes a file it finds here as
// drawn instead of rasterising it: that would load SDL_image, its ten libraries and a megabyte, before
// the first frame. A file whose bytes changed, or a rasteriser that changed, is checked again.
class DrawableArt {
  public:
    // Reads what `file` keeps; an empty path, or a file that is damaged or of another rasteriser, keeps
    // nothing.
    explicit DrawableArt(std::filesystem::path file);

    // True when the art file, as it is now, is one known to be drawable.
    bool knows(const std::filesystem::path& artFile) const;
    // Notes that the art file, as it is now, was drawn by the library loaded now.
    void remember(const std::filesystem::path& artFile);
    // Writes the file when something was noted; false when it cannot be written.
    bool save() const;

  private:
    std::filesystem::path file_;
    std::set<std::uint64_t> known_;
    bool changed_ = false;
};
