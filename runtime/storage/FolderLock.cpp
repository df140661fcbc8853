#include "runtime/storage/FolderLock.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <thread>

std::optional<FolderLock> FolderLock::take(const std::filesystem::path& folder, std::string& problem,
                                           std::chrono::milliseconds wait) {
    FileDescriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.get() < 0) {
        problem = "cannot open the folder " + folder.string() + " to lock it (" + std::strerror(errno) + ")";
        return std::nullopt;
    }
    // Tried without blocking, again and again: flock itself has no time limit.
    const auto giveUp = std::chrono::steady_clock::now() + wait;
    while (::flock(fd.get(), LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR) continue;
        if (errno != EWOULDBLOCK) {
            problem = "cannot lock the folder " + folder.string() + " (" + std::strerror(errno) + ")";
            return std::nullopt;
        }
        if (std::chrono::steady_clock::now() >= giveUp) {
            problem = "the folder " + folder.string() + " stayed locked by another program for " +
                      std::to_string(wait.count()) + " ms";
            return std::nullopt;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return FolderLock(std::move(fd));
}
