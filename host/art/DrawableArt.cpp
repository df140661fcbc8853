/*
 * Keeps a text file made of a header line, a line naming the rasteriser, then one checksum per
 * line in 16 hexadecimal digits. The constructor takes the whole file or nothing. knows and
 * remember compare checksums of art files as they are now, and save rewrites the file only when
 * remember added a checksum and the image library is loaded.
 */
#include "host/art/DrawableArt.h"

#include "host/art/ImageLibrary.h"
#include "host/art/RasterFile.h"
#include "host/platform/CacheFolder.h"
#include "runtime/io/RegularFile.h"

#include <charconv>
#include <string_view>

namespace {
constexpr std::string_view header = "skimora drawable art 1\n";
// Some hundred thousand art files.
constexpr std::uint64_t largestFile = 4 << 20;
} // namespace

DrawableArt::DrawableArt(std::filesystem::path file) : file_(std::move(file)) {
    const std::optional<RegularFile> kept =
        file_.empty() ? std::nullopt : RegularFile::open(file_, largestFile);
    const std::optional<std::string> text = kept ? kept->readAll() : std::nullopt;
    if (!text || !text->starts_with(header)) return;
    std::string_view rest = std::string_view(*text).substr(header.size());
    const std::size_t rasteriserEnd = rest.find('\n');
    // A file written by another rasteriser keeps nothing, so every art file is checked again.
    if (rasteriserEnd == std::string_view::npos ||
        !ImageLibrary::stillLoads(std::string(rest.substr(0, rasteriserEnd))))
        return;
    rest.remove_prefix(rasteriserEnd + 1);
    std::set<std::uint64_t> known;
    // A line: the checksum in 16 hexadecimal digits.
    while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        std::uint64_t hash = 0;
        // A line that is not exactly 16 hexadecimal digits, or a last line with no newline,
        // rejects the whole file.
        if (end != 16 || std::from_chars(rest.data(), rest.data() + 16, hash, 16).ptr != rest.data() + 16)
            return;
        known.insert(hash);
        rest.remove_prefix(end + 1);
    }
    known_ = std::move(known);
}

bool DrawableArt::knows(const std::filesystem::path& artFile) const {
    // An empty set skips hashing the art file.
    if (known_.empty()) return false;
    const std::optional<std::uint64_t> hash = RasterFile::fileHash(artFile);
    return hash && known_.contains(*hash);
}

void DrawableArt::remember(const std::filesystem::path& artFile) {
    if (const std::optional<std::uint64_t> hash = RasterFile::fileHash(artFile);
        hash && known_.insert(*hash).second)
        changed_ = true;
}

bool DrawableArt::save() const {
    if (!changed_ || file_.empty()) return false;
    // Loaded already: something was drawn to be noted.
    const ImageLibrary* images = ImageLibrary::get();
    if (!images || images->identity.empty()) return false;
    std::string text(header);
    text.append(images->identity).append("\n");
    for (std::uint64_t hash : known_) {
        char digits[17] = {};
        const auto end = std::to_chars(digits, digits + 16, hash, 16).ptr;
        // to_chars writes no leading zeros, so the digits are padded on the left to the 16 the
        // reader requires: 0xabc becomes thirteen zeros, then abc.
        text.append(16 - static_cast<std::size_t>(end - digits), '0').append(digits, end).append("\n");
    }
    return replaceCacheFile(file_, {text});
}
