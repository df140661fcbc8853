#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

// A local save store: one record that the game reads and writes, kept on disk as NAME.json in the
// stores' folder. A file that cannot be read is kept aside as NAME.json.bad and the store starts empty.
class SharedObject {
  public:
    // The store of that name, one object per name and folder for the run, read from disk on the first
    // call. Throws std::invalid_argument for a name that could leave the folder (empty, ".", "..",
    // containing '/', '\\' or a NUL).
    static SharedObject* getLocal(const std::string& name);

    // Where stores live: $XDG_DATA_HOME/skimora, else $HOME/.local/share/skimora.
    static std::filesystem::path defaultFolder();

    // Points later getLocal calls at another folder and forgets the stores already open; pointers to
    // them stay valid but are no longer handed out. For tests and the --data option.
    static void setFolder(std::filesystem::path folder);

    // The record the game reads and writes; a JSON object.
    nlohmann::json data = nlohmann::json::object();

    // Writes `data` to disk now, whole or not at all; true when written. On failure: one warning,
    // false, and the file on disk and `data` as they were.
    bool flush();

    // The file that holds this store.
    std::filesystem::path file() const { return file_; }

  private:
    explicit SharedObject(std::filesystem::path file);
    void load();
    bool setAsideDamagedFile(const std::string& reason);

    std::filesystem::path file_;
    // A damaged file that could not be moved aside stays where it is, and no flush may write over it.
    bool damagedFileInPlace_ = false;
};
