#pragma once

#include <filesystem>
#include <optional>
#include <string>

// An exclusive lock on a folder while the object lives: programs that lock the same folder take turns.
// The lock is taken on the folder itself (flock), so no lock file appears in it.
class FolderLock {
  public:
    // Waits until no other holder is left; nullopt, with what went wrong in `problem`, when the folder
    // cannot be opened or locked.
    static std::optional<FolderLock> take(const std::filesystem::path& folder, std::string& problem);
    FolderLock(FolderLock&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    FolderLock& operator=(FolderLock&&) = delete;
    ~FolderLock();

  private:
    explicit FolderLock(int fd) : fd_(fd) {}
    int fd_;
};
