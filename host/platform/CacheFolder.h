#pragma once

#include <filesystem>
#include <functional>
#include <string_view>
#include <vector>

// The folder the program keeps what it can make again in: $XDG_CACHE_HOME/skimora, else
// ~/.cache/skimora. Empty when neither variable gives an absolute folder: then nothing is kept.
std::filesystem::path cacheFolder(const std::function<const char*(const char*)>& environment);

// Replaces the file with the pieces one after another: they are written to a new file beside it that is
// then renamed over it, so that a reader finds the old file or the new one whole, never a part. Makes the
// folder. False when it cannot; a cache that cannot be written only costs time.
bool replaceCacheFile(const std::filesystem::path& file, const std::vector<std::string_view>& pieces);
