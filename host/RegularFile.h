#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

// A file opened for reading that is known to be a regular file no larger than the caller allows: a cache
// file, whatever lies there, or an art file to check. Opening it never blocks (a FIFO put in its place is
// refused).
class RegularFile {
  public:
    // Nullopt when the file is missing, not a regular file, larger than `largest` bytes or unreadable.
    static std::optional<RegularFile> open(const std::filesystem::path& file, std::uint64_t largest);
    RegularFile(RegularFile&& other) noexcept : fd_(other.fd_), size_(other.size_) { other.fd_ = -1; }
    RegularFile& operator=(RegularFile&&) = delete;
    RegularFile(const RegularFile&) = delete;
    ~RegularFile();

    // Bytes.
    std::uint64_t size() const { return size_; }
    // Reads exactly `count` bytes from `offset` into `into`; false when the file holds fewer.
    bool read(std::uint64_t offset, void* into, std::size_t count) const;
    // The whole file.
    std::optional<std::string> readAll() const;

  private:
    RegularFile(int fd, std::uint64_t size) : fd_(fd), size_(size) {}
    int fd_;
    std::uint64_t size_;
};
