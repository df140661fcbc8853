#include "runtime/io/FileBytes.h"

#include "runtime/io/FileDescriptor.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

FileBytes refused(std::string problem) {
    return {.bytes = {}, .problem = std::move(problem), .missing = false};
}

} // namespace

FileBytes readFileBytes(const std::filesystem::path& file, std::size_t maxBytes) {
    // O_NONBLOCK: opening a FIFO without a writer, or a device, must not wait. It does not change how a
    // regular file reads.
    const FileDescriptor fd(::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (fd.get() < 0) {
        const int error = errno;
        if (error == ENOENT || error == ENOTDIR)
            return {.bytes = {}, .problem = "is missing", .missing = true};
        return refused(std::string("cannot be opened (") + std::strerror(error) + ")");
    }
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0)
        return refused(std::string("cannot be read (") + std::strerror(errno) + ")");
    if (!S_ISREG(info.st_mode)) return refused("is not a regular file");
    const auto size = static_cast<std::uintmax_t>(info.st_size);
    if (size > maxBytes) {
        return refused("is " + std::to_string(size) + " bytes; at most " + std::to_string(maxBytes) +
                       " are read");
    }

    // One byte more than the file holds, so that a file that has grown since fstat shows it.
    std::string bytes(static_cast<std::size_t>(size) + 1, '\0');
    std::size_t filled = 0;
    while (true) {
        if (filled == bytes.size()) {
            if (filled > maxBytes) {
                return refused("grew past " + std::to_string(maxBytes) +
                               " bytes while it was read; at most " + std::to_string(maxBytes) + " are read");
            }
            bytes.resize(std::min(maxBytes + 1, filled * 2));
        }
        const ssize_t count = ::read(fd.get(), bytes.data() + filled, bytes.size() - filled);
        if (count == 0) break;
        if (count < 0) {
            if (errno == EINTR) continue;
            return refused(std::string("cannot be read (") + std::strerror(errno) + ")");
        }
        filled += static_cast<std::size_t>(count);
    }
    bytes.resize(filled);
    return {.bytes = std::move(bytes), .problem = std::nullopt, .missing = false};
}
