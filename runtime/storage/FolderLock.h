#pragma once

#include "runtime/io/FileDescriptor.h"

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>

// An exclusive lock on a folder while the object lives: programs that lock the same folder take turns.
// The lock is taken on the folder itself (flock), so no lock file appears in it.
class FolderLock {
  public:
    // Long enough for another program's save, synced to a slow disk, to end; short enough that a holder
    // that never lets go (stopped in a debugger, stuck on a dead mount) costs one warning, not a hang.
    static constexpr std::chrono::milliseconds patience{2000};

    // Waits for the other holders to let go, for as long as they keep changing the folder (their saves
    // landing) and at most `wait` after the last change; nullopt, with what went wrong in `problem`, when
    // the folder cannot be opened or locked in that time.
    static std::optional<FolderLock> take(const std::filesystem::path& folder, std::string& problem,
                                          std::chrono::milliseconds wait = patience);

  private:
    explicit FolderLock(FileDescriptor fd) : fd_(std::move(fd)) {}
    // Closing the folder releases the lock.
    FileDescriptor fd_;
};
