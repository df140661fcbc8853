#include "runtime/storage/FolderLock.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>

namespace {

// When the folder's entries last changed: every save makes a file in it and renames it into place.
std::optional<timespec> changedAt(int folder) {
    struct stat info {};
    if (::fstat(folder, &info) != 0) return std::nullopt;
    return info.st_mtim;
}

bool same(const std::optional<timespec>& a, const std::optional<timespec>& b) {
    return a.has_value() == b.has_value() && (!a || (a->tv_sec == b->tv_sec && a->tv_nsec == b->tv_nsec));
}

} // namespace

std::optional<FolderLock> FolderLock::take(const std::filesystem::path& folder, std::string& problem,
                                           std::chrono::milliseconds wait) {
    FileDescriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.get() < 0) {
        problem = "cannot open the folder " + folder.string() + " to lock it (" + std::strerror(errno) + ")";
        return std::nullopt;
    }
    // Tried without blocking, again and again: flock itself has no time limit. The wait is for a holder
    // that is stuck; as long as the holders' saves keep landing in the folder, it starts again, so that
    // many programs saving at once all get their turn.
    std::optional<timespec> seen = changedAt(fd.get());
    auto giveUp = std::chrono::steady_clock::now() + wait;
    while (::flock(fd.get(), LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR) continue;
        if (errno != EWOULDBLOCK) {
            problem = "cannot lock the folder " + folder.string() + " (" + std::strerror(errno) + ")";
            return std::nullopt;
        }
        const auto now = std::chrono::steady_clock::now();
        if (const auto changed = changedAt(fd.get()); !same(changed, seen)) {
            seen = changed;
            giveUp = now + wait;
        } else if (now >= giveUp) {
            problem = "the folder " + folder.string() + " stayed locked by another program for " +
                      std::to_string(wait.count()) + " ms with no save landing in it";
            return std::nullopt;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return FolderLock(std::move(fd));
}
