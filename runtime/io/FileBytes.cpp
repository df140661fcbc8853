/*
 * Reads a whole regular file into a string under a byte limit. RegularFile::open refuses what is
 * missing, not regular or too large, and then readSome is called until it reports the end of the
 * file. The buffer starts one byte past the opened size and grows by doubling, capped at maxBytes
 * + 1, so a full buffer of that size proves the file went past the limit.
 */
#include "runtime/io/FileBytes.h"

#include "runtime/io/RegularFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

FileBytes readFileBytes(const std::filesystem::path& file, std::size_t maxBytes) {
    FileRefusal why;
    const std::optional<RegularFile> opened = RegularFile::open(file, maxBytes, &why);
    if (!opened) return {.bytes = {}, .problem = std::move(why.problem), .missing = why.missing};

    // One byte more than the file holds, so that a file that has grown since it was opened shows it.
    std::string bytes(static_cast<std::size_t>(opened->size()) + 1, '\0');
    std::size_t filled = 0;
    while (true) {
        if (filled == bytes.size()) {
            if (filled > maxBytes) {
                return {.bytes = {},
                        .problem = "grew past " + std::to_string(maxBytes) + " bytes while it was read; at most " +
                                   std::to_string(maxBytes) + " are read",
                        .missing = false};
            }
            // Example: a file opened at 10 bytes with maxBytes 100 fills all 11 bytes, so the
            // buffer grows to 22.
            bytes.resize(std::min(maxBytes + 1, filled * 2));
        }
        const std::optional<std::size_t> count = opened->readSome(filled, bytes.data() + filled, bytes.size() - filled);
        if (!count) {
            return {.bytes = {},
                    .problem = std::string("cannot be read (") + std::strerror(errno) + ")",
                    .missing = false};
        }
        if (*count == 0) break;
        filled += *count;
    }
    bytes.resize(filled);
    return {.bytes = std::move(bytes), .problem = std::nullopt, .missing = false};
}
