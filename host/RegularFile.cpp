/*
 * Opens a file only when it is a regular file within a size limit, and reads it by offset.
 */
#include "host/RegularFile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

std::optional<RegularFile> RegularFile::open(const std::filesystem::path& file, std::uint64_t largest) {
    // O_NONBLOCK keeps a FIFO or device from blocking the open before fstat turns it down.
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return std::nullopt;
    struct stat info {};
    // A negative size is refused before the cast would make it huge.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size < 0 ||
        static_cast<std::uint64_t>(info.st_size) > largest) {
        ::close(fd);
        return std::nullopt;
    }
    return RegularFile(fd, static_cast<std::uint64_t>(info.st_size));
}

RegularFile::~RegularFile() {
    if (fd_ >= 0) ::close(fd_);
}

bool RegularFile::read(std::uint64_t offset, void* into, std::size_t count) const {
    auto* bytes = static_cast<char*>(into);
    while (count > 0) {
        // pread leaves the descriptor's position alone, so reads at different offsets do not
        // disturb each other.
        const ssize_t got = ::pread(fd_, bytes, count, static_cast<off_t>(offset));
        if (got < 0 && errno == EINTR) continue;
        // Shorter than its size said: cut while it was read.
        if (got <= 0) return false;
        bytes += got;
        offset += static_cast<std::uint64_t>(got);
        count -= static_cast<std::size_t>(got);
    }
    return true;
}

std::optional<std::string> RegularFile::readAll() const {
    // The size is the one fstat gave at open.
    std::string text(size_, '\0');
    if (!read(0, text.data(), text.size())) return std::nullopt;
    return text;
}
