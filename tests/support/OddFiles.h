#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>
#include <sys/stat.h>
#include <vector>

// Something other than a small regular file, where a reader expects one.
struct OddFile {
    const char* what;
    // Puts it at a path where nothing is yet.
    std::function<void(const std::filesystem::path&)> make;
    // What the reader says of it after the file's name, as FileBytes words it.
    std::string problem;
};

// A FIFO (a blocking open would wait on it for good), a link to /dev/zero (a read of it never ends), a
// folder, and a file of `bytes` bytes, more than the reader's `limit`; sparse, so that a test neither
// writes nor reads them.
inline std::vector<OddFile> oddFiles(std::uintmax_t bytes, std::size_t limit) {
    namespace fs = std::filesystem;
    return {
        {"a FIFO",
         [](const fs::path& at) {
             if (::mkfifo(at.c_str(), 0600) != 0) throw std::runtime_error("cannot make a FIFO at " + at.string());
         },
         "is not a regular file"},
        {"a link to /dev/zero", [](const fs::path& at) { fs::create_symlink("/dev/zero", at); },
         "is not a regular file"},
        {"a folder", [](const fs::path& at) { fs::create_directory(at); }, "is not a regular file"},
        {"a file too large",
         [bytes](const fs::path& at) {
             std::ofstream(at).close();
             fs::resize_file(at, bytes);
         },
         "is " + std::to_string(bytes) + " bytes; at most " + std::to_string(limit) + " are read"},
    };
}
