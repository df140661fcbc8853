#include "runtime/storage/SharedObject.h"

#include "runtime/Runtime.h"
#include "runtime/io/FileBytes.h"
#include "runtime/lang/Log.h"
#include "runtime/storage/AtomicFile.h"
#include "runtime/storage/FolderLock.h"
#include "runtime/storage/JsonNumbers.h"
#include "runtime/storage/StoreRecord.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <optional>
#include <pwd.h>
#include <stdexcept>
#include <unistd.h>
#include <vector>

namespace {

bool namesAFileInTheFolder(const std::string& name) {
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of(std::string("/\\\0", 3)) == std::string::npos;
}

std::string errorText(int error) {
    return std::strerror(error);
}

// The home folder that the password database gives this program's account, when it gives one.
std::optional<std::filesystem::path> accountHome() {
    const long suggested = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(suggested > 0 ? static_cast<std::size_t>(suggested) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    int error = 0;
    while ((error = ::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found)) == ERANGE &&
           buffer.size() < (1u << 20)) {
        buffer.resize(buffer.size() * 2);
    }
    if (error != 0 || found == nullptr || found->pw_dir == nullptr) return std::nullopt;
    const std::filesystem::path home(found->pw_dir);
    if (!home.is_absolute()) return std::nullopt;
    return home;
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
    Runtime& runtime = Runtime::current();
    auto& open = runtime.stores();
    if (const auto found = open.find(name); found != open.end()) return found->second.get();
    std::unique_ptr<SharedObject> store(new SharedObject(runtime.storeFolder() / (name + ".json")));
    {
        // A folder that does not exist yet holds no file to read; one that cannot be locked is read as it is.
        std::error_code ignored;
        std::string unused;
        const auto lock = std::filesystem::is_directory(store->file_.parent_path(), ignored)
                              ? FolderLock::take(store->file_.parent_path(), unused)
                              : std::nullopt;
        store->readFile(" and started an empty store");
    }
    return open.emplace(name, std::move(store)).first->second.get();
}

std::filesystem::path SharedObject::defaultFolder() {
    // A relative XDG_DATA_HOME is invalid and ignored, as the XDG base directory rules say.
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    if (dataHome != nullptr && std::filesystem::path(dataHome).is_absolute()) {
        return std::filesystem::path(dataHome) / "skimora";
    }
    const char* home = std::getenv("HOME");
    if (home != nullptr && std::filesystem::path(home).is_absolute())
        return std::filesystem::path(home) / ".local/share/skimora";
    // As other programs that follow the XDG rules do: the folder must not depend on where the program
    // was started.
    if (const auto account = accountHome()) return *account / ".local/share/skimora";
    warn("neither XDG_DATA_HOME nor HOME is set and the account has no home folder; saving in "
         "./skimora-data");
    return "skimora-data";
}

SharedObject::SharedObject(std::filesystem::path file) : file_(std::move(file)) {}

void SharedObject::readFile(const char* afterSettingAside) {
    const FileBytes contents = readFileBytes(file_, maxFileBytes);
    if (contents.missing) return; // a first run: an empty store
    if (contents.problem) {
        setAsideDamagedFile(*contents.problem, afterSettingAside);
        return;
    }
    auto record = parseStoreRecord(contents.bytes);
    if (record.problem) {
        setAsideDamagedFile(*record.problem, afterSettingAside);
        return;
    }
    data = std::move(record.data);
}

bool SharedObject::setAsideDamagedFile(const std::string& reason, const char* afterwards) {
    auto [badFile, problem] = moveToFreeBadName(file_);
    damagedFileInPlace_ = problem.has_value();
    if (problem) {
        warn("save store " + file_.string() + " " + reason + "; cannot move it aside to " + badFile.string() +
             " (" + *problem + "), so it will not be saved over");
        return false;
    }
    warn("save store " + file_.string() + " " + reason + "; kept it as " + badFile.string() + afterwards);
    return true;
}

bool SharedObject::failToSave(const std::string& why) const {
    warn("cannot save " + file_.string() + ": " + why);
    return false;
}

bool SharedObject::flush() {
    return save(nullptr);
}

bool SharedObject::update(const std::function<void(nlohmann::json& data)>& change) {
    return save(&change);
}

bool SharedObject::save(const std::function<void(nlohmann::json& data)>* change) {
    const std::filesystem::path folder = file_.parent_path();
    std::error_code folderError;
    std::filesystem::create_directories(folder, folderError);
    std::string lockProblem;
    const auto lock = folderError ? std::nullopt : FolderLock::take(folder, lockProblem);
    if (change) {
        if (lock) readFile(" and kept the record in memory");
        (*change)(data);
    }
    if (folderError)
        return failToSave("cannot make the folder " + folder.string() + ": " + folderError.message());
    if (!lock) return failToSave(lockProblem);
    // Every writer holds the lock while its temporary file exists, so any found now was left by one that
    // was killed.
    removeLeftoverTemporaries(file_);
    return writeLocked();
}

bool SharedObject::writeLocked() {
    if (!data.is_object())
        return failToSave(std::string("its data is a JSON ") + data.type_name() + ", not a record");
    std::error_code ignored;
    damagedFileInPlace_ =
        damagedFileInPlace_ && std::filesystem::exists(std::filesystem::symlink_status(file_, ignored));
    if (damagedFileInPlace_ &&
        !setAsideDamagedFile("was damaged when read", " and kept the record in memory"))
        return false;

    std::string text;
    try {
        text = tagNonFiniteNumbers(data).dump(2) + "\n";
    } catch (const nlohmann::json::type_error& error) {
        return failToSave(std::string("a text in its data is not UTF-8 (") + error.what() + ")");
    }
    try {
        writeFileAtomically(file_, text);
    } catch (const std::filesystem::filesystem_error& error) {
        return failToSave(error.what());
    }
    return true;
}
