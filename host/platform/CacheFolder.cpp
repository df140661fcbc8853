#include "host/platform/CacheFolder.h"

#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <string>
#include <unistd.h>

std::filesystem::path cacheFolder(const std::function<const char*(const char*)>& environment) {
    // A relative folder is invalid and ignored, as the XDG base directory rules say.
    if (const char* cache = environment("XDG_CACHE_HOME");
        cache && std::filesystem::path(cache).is_absolute())
        return std::filesystem::path(cache) / "skimora";
    if (const char* home = environment("HOME"); home && std::filesystem::path(home).is_absolute())
        return std::filesystem::path(home) / ".cache" / "skimora";
    return {};
}

bool replaceCacheFile(const std::filesystem::path& file, const std::vector<std::string_view>& pieces) {
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    if (error) return false;
    // Unique across processes and across the threads of this one.
    static std::atomic<unsigned> counter{0};
    std::filesystem::path temporary = file;
    temporary += ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    bool written = true;
    for (std::string_view piece : pieces) {
        while (written && !piece.empty()) {
            const ssize_t count = ::write(fd, piece.data(), piece.size());
            if (count < 0 && errno == EINTR) continue;
            written = count > 0;
            if (written) piece.remove_prefix(static_cast<std::size_t>(count));
        }
    }
    // Not synced: a file cut short by a crash is found out by its reader's checks and made again.
    written = ::close(fd) == 0 && written;
    if (!written || ::rename(temporary.c_str(), file.c_str()) != 0) {
        ::unlink(temporary.c_str());
        return false;
    }
    return true;
}
