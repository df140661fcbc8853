#pragma once

#include <filesystem>
#include <string_view>

// Replaces `file` by a file holding `contents` so that, even with a crash or another writer at the same
// moment, the file holds the old or the new contents whole, never a mix: a temporary file in the same
// folder (which must exist), synced, renamed over `file`, then the folder synced.
// Throws std::filesystem::filesystem_error naming the step and the file; the old file is then untouched
// unless only the last sync of the folder failed.
void writeFileAtomically(const std::filesystem::path& file, std::string_view contents);

// Removes the temporary files that writes of `file` left behind when they were killed. Only for a caller
// that knows no write of `file` is under way, such as one holding a lock that every writer holds while it
// writes. What cannot be removed stays.
void removeLeftoverTemporaries(const std::filesystem::path& file);
