/*
 * Opens a path without blocking and keeps it only as a regular file within a size limit, reporting
 * any refusal through the optional FileRefusal. Type and size come from fstat on the descriptor
 * already opened, so the checks concern the same file that is later read. Reads use pread at
 * explicit offsets and retry on EINTR; read loops until its count is met, and readAll asks for the
 * size recorded at open.
 */
#include "runtime/io/RegularFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::optional<RegularFile> refuse(FileRefusal* why, std::string problem, bool missing = false) {
    if (why) *why = {.problem = std::move(problem), .missing = missing};
    return std::nullopt;
}

std::string because(const char* what) { return std::string(what) + " (" + std::strerror(errno) + ")"; }

} // namespace

std::optional<RegularFile> RegularFile::open(const std::filesystem::path& file, std::uint64_t largest,
                                             FileRefusal* why) {
    // O_NONBLOCK: opening a FIFO without a writer, or a device, must not wait. It does not change how a
    // regular file reads.
    FileDescriptor fd(::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (fd.get() < 0) {
        // ENOTDIR means a component of the path is not a directory, so nothing can be at the path
        // either.
        if (errno == ENOENT || errno == ENOTDIR) return refuse(why, "is missing", true);
        return refuse(why, because("cannot be opened"));
    }
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0) return refuse(why, because("cannot be read"));
    // A negative st_size is refused here, so the unsigned cast below cannot wrap.
    if (!S_ISREG(info.st_mode) || info.st_size < 0) return refuse(why, "is not a regular file");
    const auto size = static_cast<std::uint64_t>(info.st_size);
    if (size > largest) {
        return refuse(why, "is " + std::to_string(size) + " bytes; at most " + std::to_string(largest) +
                               " are read");
    }
    return RegularFile(std::move(fd), size);
}

std::optional<std::size_t> RegularFile::readSome(std::uint64_t offset, void* into, std::size_t count) const {
    while (true) {
        const ssize_t got = ::pread(fd_.get(), into, count, static_cast<off_t>(offset));
        if (got >= 0) return static_cast<std::size_t>(got);
        if (errno != EINTR) return std::nullopt;
    }
}

bool RegularFile::read(std::uint64_t offset, void* into, std::size_t count) const {
    auto* bytes = static_cast<char*>(into);
    while (count > 0) {
        const std::optional<std::size_t> got = readSome(offset, bytes, count);
        // Shorter than its size said: cut while it was read.
        if (!got || *got == 0) return false;
        bytes += *got;
        offset += *got;
        count -= *got;
    }
    return true;
}

std::optional<std::string> RegularFile::readAll() const {
    // A file grown since it was opened yields only its first size_ bytes; one that shrank makes
    // read fail.
    std::string text(size_, '\0');
    if (!read(0, text.data(), text.size())) return std::nullopt;
    return text;
}
