#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

// A local save store: one record that the game reads and writes, kept on disk as NAME.json in the
// stores' folder. A file that cannot be read is kept aside as NAME.json.bad and the store starts empty.
// Programs that use the same folder take turns through a lock on it whenever they read or write a store.
class SharedObject {
  public:
    // The largest store file that is read, bytes; a larger one is damaged.
    static constexpr std::size_t maxFileBytes = 1 << 20;

    // The store of that name in the running runtime's store folder, one object per name for as long as
    // that runtime runs, read from disk on the first call. Throws std::invalid_argument for a name that
    // could leave the folder (empty, ".", "..", containing '/', '\\' or a NUL).
    static SharedObject* getLocal(const std::string& name);

    // Where stores live: $XDG_DATA_HOME/skimora, else $HOME/.local/share/skimora, else the account's
    // home folder from the password database in place of $HOME.
    static std::filesystem::path defaultFolder();

    // The record the game reads and writes; a JSON object.
    nlohmann::json data = nlohmann::json::object();

    // Writes `data` to disk now, whole or not at all; true when written. On failure: one warning,
    // false, and the file on disk and `data` as they were.
    bool flush();

    // Saves a change to the record as it stands on disk now, with no other program's save in between:
    // under the lock, reads the file again into `data` (a missing file keeps `data`; a damaged one is
    // set aside as at opening and keeps `data`), lets `change` change `data`, and writes it as flush()
    // does. `change` runs even when the disk cannot be reached; it must not open or save a store. True when
    // written.
    bool update(const std::function<void(nlohmann::json& data)>& change);

    // The file that holds this store.
    std::filesystem::path file() const { return file_; }

  private:
    explicit SharedObject(std::filesystem::path file);
    // Replaces `data` by the record on disk; keeps it when there is no file or a damaged one, which is
    // set aside with a warning that ends with `afterSettingAside`.
    void readFile(const char* afterSettingAside);
    bool setAsideDamagedFile(const std::string& reason, const char* afterwards);
    // Takes the lock, lets `change` (when given) change the record read again, and writes.
    bool save(const std::function<void(nlohmann::json& data)>* change);
    // Writes `data` while the lock is held.
    bool writeLocked();
    // One warning that `why` kept the store from being saved; false.
    bool failToSave(const std::string& why) const;

    std::filesystem::path file_;
    // A damaged file that could not be moved aside stays where it is, and no flush may write over it.
    bool damagedFileInPlace_ = false;
};
