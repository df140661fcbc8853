#include "runtime/storage/FolderLock.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

std::optional<FolderLock> FolderLock::take(const std::filesystem::path& folder, std::string& problem) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        problem = "cannot open the folder " + folder.string() + " to lock it (" + std::strerror(errno) + ")";
        return std::nullopt;
    }
    FolderLock lock(fd);
    int result = 0;
    do {
        result = ::flock(fd, LOCK_EX);
    } while (result != 0 && errno == EINTR);
    if (result != 0) {
        problem = "cannot lock the folder " + folder.string() + " (" + std::strerror(errno) + ")";
        return std::nullopt;
    }
    return lock;
}

// Closing the folder releases the lock.
FolderLock::~FolderLock() {
    if (fd_ >= 0) ::close(fd_);
}
