/*
 * Replaces a file so readers see only the old or the new contents whole. writeFileAtomically
 * creates a uniquely named temporary beside the target, writes and fsyncs it, renames it over the
 * target, then fsyncs the folder so the rename itself survives a crash. A failure before the
 * rename unlinks the temporary and rethrows. removeLeftoverTemporaries deletes names carrying the
 * same prefix, so both depend on temporaryPrefix producing the same text.
 */
#include "runtime/storage/AtomicFile.h"

#include "runtime/io/FileDescriptor.h"

#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <string>
#include <system_error>
#include <unistd.h>

namespace {

// The errno value goes in the generic category, so what() names the step, the path and the
// system's error text.
[[noreturn]] void fail(const std::string& step, const std::filesystem::path& path, int error) {
    throw std::filesystem::filesystem_error(step, path, std::error_code(error, std::generic_category()));
}

// What every temporary file of `file` is named beginning with: ".NAME.tmp-".
std::string temporaryPrefix(const std::filesystem::path& file) {
    // Appended piece by piece: `"." + text` makes GCC 12 at -O2 warn of an overlapping copy that is not
    // there.
    std::string prefix = ".";
    prefix.append(file.filename().string()).append(".tmp-");
    return prefix;
}

// Unique across processes (the pid) and across threads and calls of this one (the counter).
std::filesystem::path temporaryPathBeside(const std::filesystem::path& file) {
    // Static and atomic, so each call in any thread gets its own number; for pid 4321 and the
    // third call on "save.json" the name is ".save.json.tmp-4321-2".
    static std::atomic<unsigned long> counter{0};
    std::string name = temporaryPrefix(file);
    name.append(std::to_string(::getpid())).append("-").append(std::to_string(counter.fetch_add(1)));
    return file.parent_path() / name;
}

// write may take fewer bytes than asked, so the view advances by what was written; EINTR means
// nothing was written and the call is repeated.
void writeAll(int fd, std::string_view contents, const std::filesystem::path& path) {
    while (!contents.empty()) {
        ssize_t written = ::write(fd, contents.data(), contents.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            fail("cannot write", path, errno);
        }
        contents.remove_prefix(static_cast<std::size_t>(written));
    }
}

void writeSyncedFile(const std::filesystem::path& path, std::string_view contents) {
    // O_EXCL makes creation fail when the name already exists instead of writing into someone
    // else's file.
    FileDescriptor fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644));
    if (fd.get() < 0) fail("cannot create", path, errno);
    writeAll(fd.get(), contents, path);
    // The data must reach the disk before the rename, or a crash could leave the new name pointing
    // at an empty or partial file.
    if (::fsync(fd.get()) != 0) fail("cannot sync", path, errno);
    // Checked because close can report a deferred write error.
    if (fd.close() != 0) fail("cannot close", path, errno);
}

void syncFolder(const std::filesystem::path& folder) {
    // Syncing the folder records the rename in the directory entry on disk.
    FileDescriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.get() < 0) fail("cannot open the folder to sync", folder, errno);
    if (::fsync(fd.get()) != 0) fail("cannot sync the folder", folder, errno);
}

} // namespace

void writeFileAtomically(const std::filesystem::path& file, std::string_view contents) {
    auto temporary = temporaryPathBeside(file);
    try {
        writeSyncedFile(temporary, contents);
        if (::rename(temporary.c_str(), file.c_str()) != 0) fail("cannot rename over", file, errno);
    } catch (const std::filesystem::filesystem_error&) {
        ::unlink(temporary.c_str()); // nothing to remove when it was never made
        throw;
    }
    // A bare file name has an empty parent, which open cannot take, so the current folder is used.
    auto folder = file.parent_path().empty() ? std::filesystem::path(".") : file.parent_path();
    syncFolder(folder);
}

void removeLeftoverTemporaries(const std::filesystem::path& file) {
    const std::string prefix = temporaryPrefix(file);
    const auto folder = file.parent_path().empty() ? std::filesystem::path(".") : file.parent_path();
    std::error_code error;
    for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error)) {
        // An unlink that fails is ignored, and an iteration error ends the loop without reporting.
        if (entry->path().filename().string().starts_with(prefix)) ::unlink(entry->path().c_str());
    }
}
