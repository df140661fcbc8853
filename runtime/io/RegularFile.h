#pragma once

#include "runtime/io/FileDescriptor.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>

// Why a file was not opened, worded to follow its name: "is missing", "is not a regular file",
// "is 5000000 bytes; at most 1048576 are read", "cannot be opened (Permission denied)".
struct FileRefusal {
    std::string problem;
    // Nothing is at the path.
    bool missing = false;
};

// A file opened for reading that is known to be a regular file no larger than the caller allows.
// Opening never blocks: a FIFO or a device put where a file belongs is refused at once instead of
// being waited on or read without end.
class RegularFile {
  public:
    // Nullopt when the file is missing, not a regular file, larger than `largest` bytes or unreadable;
    // `why`, when given, says which.
    static std::optional<RegularFile> open(const std::filesystem::path& file, std::uint64_t largest,
                                           FileRefusal* why = nullptr);

    // Bytes, when it was opened.
    std::uint64_t size() const { return size_; }
    // Reads exactly `count` bytes from `offset` into `into`; false when the file holds fewer.
    bool read(std::uint64_t offset, void* into, std::size_t count) const;
    // Reads up to `count` bytes from `offset`: how many were read (0 at the end of the file), or
    // nullopt with errno set when reading failed.
    std::optional<std::size_t> readSome(std::uint64_t offset, void* into, std::size_t count) const;
    // The whole file, as large as it was when opened.
    std::optional<std::string> readAll() const;

  private:
    RegularFile(FileDescriptor fd, std::uint64_t size) : fd_(std::move(fd)), size_(size) {}
    FileDescriptor fd_;
    std::uint64_t size_;
};
