#include "runtime/storage/SharedObject.h"

#include "runtime/lang/Log.h"
#include "runtime/storage/AtomicFile.h"
#include "runtime/storage/JsonNumbers.h"
#include "runtime/storage/StoreRecord.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <unistd.h>
#include <vector>

namespace {

struct Stores {
    std::optional<std::filesystem::path> folder;
    std::map<std::string, std::unique_ptr<SharedObject>> open;
    // Stores forgotten by setFolder; kept so that a pointer someone still holds never dangles.
    std::vector<std::unique_ptr<SharedObject>> forgotten;
};

Stores& stores() {
    static Stores instance;
    return instance;
}

bool namesAFileInTheFolder(const std::string& name) {
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of(std::string("/\\\0", 3)) == std::string::npos;
}

std::string errorText(int error) {
    return std::strerror(error);
}

struct FileContents {
    bool missing = false;
    std::string text;
    // What went wrong while reading, if anything.
    std::optional<std::string> problem;
};

FileContents readWhole(const std::filesystem::path& file) {
    FileContents contents;
    int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        contents.missing = errno == ENOENT || errno == ENOTDIR;
        if (!contents.missing) contents.problem = errorText(errno);
        return contents;
    }
    char buffer[65536];
    while (true) {
        ssize_t count = ::read(fd, buffer, sizeof buffer);
        if (count == 0) break;
        if (count < 0) {
            if (errno == EINTR) continue;
            contents.problem = errorText(errno);
            break;
        }
        contents.text.append(buffer, static_cast<std::size_t>(count));
    }
    ::close(fd);
    return contents;
}

// Moves `file` to a name beside it that nothing holds yet: FILE.bad, FILE.bad.1, FILE.bad.2 ...
// Returns the new name, or what went wrong.
std::pair<std::filesystem::path, std::optional<std::string>>
moveToFreeBadName(const std::filesystem::path& file) {
    constexpr int attempts = 10000;
    for (int i = 0; i < attempts; ++i) {
        auto candidate = file;
        candidate += i == 0 ? ".bad" : ".bad." + std::to_string(i);
        // No-replace rename: a .bad that another program makes meanwhile is never overwritten.
        if (::renameat2(AT_FDCWD, file.c_str(), AT_FDCWD, candidate.c_str(), RENAME_NOREPLACE) == 0) {
            return {candidate, std::nullopt};
        }
        if (errno == EEXIST) continue;
        if (errno != EINVAL && errno != ENOSYS) return {candidate, errorText(errno)};
        // A file system without no-replace renames: check, then rename.
        std::error_code ignored;
        if (std::filesystem::exists(std::filesystem::symlink_status(candidate, ignored))) continue;
        if (::rename(file.c_str(), candidate.c_str()) == 0) return {candidate, std::nullopt};
        return {candidate, errorText(errno)};
    }
    return {file, "every name from .bad to .bad." + std::to_string(attempts - 1) + " is taken"};
}

} // namespace

SharedObject* SharedObject::getLocal(const std::string& name) {
    if (!namesAFileInTheFolder(name)) {
        throw std::invalid_argument("store name \"" + name + "\" is not a plain file name");
    }
    auto& all = stores();
    auto found = all.open.find(name);
    if (found != all.open.end()) return found->second.get();
    if (!all.folder) all.folder = defaultFolder();
    std::unique_ptr<SharedObject> store(new SharedObject(*all.folder / (name + ".json")));
    store->load();
    return all.open.emplace(name, std::move(store)).first->second.get();
}

std::filesystem::path SharedObject::defaultFolder() {
    // A relative XDG_DATA_HOME is invalid and ignored, as the XDG base directory rules say.
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    if (dataHome != nullptr && std::filesystem::path(dataHome).is_absolute()) {
        return std::filesystem::path(dataHome) / "skimora";
    }
    const char* home = std::getenv("HOME");
    if (home != nullptr && *home != '\0') return std::filesystem::path(home) / ".local/share/skimora";
    warn("neither XDG_DATA_HOME nor HOME is set; saving in ./skimora-data");
    return "skimora-data";
}

void SharedObject::setFolder(std::filesystem::path folder) {
    auto& all = stores();
    for (auto& [name, store] : all.open)
        all.forgotten.push_back(std::move(store));
    all.open.clear();
    all.folder = std::move(folder);
}

SharedObject::SharedObject(std::filesystem::path file) : file_(std::move(file)) {}

void SharedObject::load() {
    auto contents = readWhole(file_);
    if (contents.missing) return; // a first run: an empty store
    if (contents.problem) {
        setAsideDamagedFile("cannot be read (" + *contents.problem + ")");
        return;
    }
    auto record = parseStoreRecord(contents.text);
    if (record.problem) {
        setAsideDamagedFile(*record.problem);
        return;
    }
    data = std::move(record.data);
}

bool SharedObject::setAsideDamagedFile(const std::string& reason) {
    auto [badFile, problem] = moveToFreeBadName(file_);
    damagedFileInPlace_ = problem.has_value();
    if (problem) {
        warn("save store " + file_.string() + " " + reason + "; cannot move it aside to " + badFile.string() +
             " (" + *problem + "), so it will not be saved over");
        return false;
    }
    warn("save store " + file_.string() + " " + reason + "; kept it as " + badFile.string() +
         " and started an empty store");
    return true;
}

bool SharedObject::flush() {
    auto failure = [this](const std::string& why) {
        warn("cannot save " + file_.string() + ": " + why);
        return false;
    };
    if (!data.is_object())
        return failure(std::string("its data is a JSON ") + data.type_name() + ", not a record");
    std::error_code ignored;
    damagedFileInPlace_ =
        damagedFileInPlace_ && std::filesystem::exists(std::filesystem::symlink_status(file_, ignored));
    if (damagedFileInPlace_ && !setAsideDamagedFile("was damaged when opened")) return false;

    std::string text;
    try {
        text = tagNonFiniteNumbers(data).dump(2) + "\n";
    } catch (const nlohmann::json::type_error& error) {
        return failure(std::string("a text in its data is not UTF-8 (") + error.what() + ")");
    }
    std::error_code folderError;
    std::filesystem::create_directories(file_.parent_path(), folderError);
    if (folderError)
        return failure("cannot make the folder " + file_.parent_path().string() + ": " +
                       folderError.message());
    try {
        writeFileAtomically(file_, text);
    } catch (const std::filesystem::filesystem_error& error) {
        return failure(error.what());
    }
    return true;
}
