#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

// The whole contents of a file read within a size limit, or why they were not read.
struct FileBytes {
    std::string bytes;
    // Why there are no bytes, worded to follow the file's name: "is not a regular file",
    // "is 5000000 bytes; at most 1048576 are read", "cannot be opened (Permission denied)".
    std::optional<std::string> problem;
    // Nothing is at the path; `problem` says so too.
    bool missing = false;
};

// Reads `file` whole when it is a regular file of at most `maxBytes` bytes. It is opened without
// blocking, so that a FIFO or a device is refused at once instead of being waited on or read without
// end; a file that grows past the limit while it is read is refused too.
FileBytes readFileBytes(const std::filesystem::path& file, std::size_t maxBytes);
