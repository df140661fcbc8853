/*
 * Lays out and checks the cache file of rasterised pictures: a header of magic bytes, its own
 * size, the rasteriser's identity, a count, a name and eight words a picture and a closing
 * checksum, then each picture's pixels back to back in key order. open checks every header field
 * against the keys and art checksums asked for; read checks pixels against their own checksum.
 */
#include "host/art/RasterFile.h"

#include "host/art/ContentHash.h"
#include "host/art/ImageLibrary.h"
#include "host/platform/CacheFolder.h"
#include "runtime/io/RegularFile.h"

#include <cstring>
#include <string_view>

namespace {
constexpr std::string_view magic("skimora\x01", 8);
// Far more than a header of a few pictures takes.
constexpr std::uint64_t largestHeader = 64 * 1024;
// Bounds checked before a stored length or size is trusted; a side of at most 16384 keeps a
// picture's width times height times four within a gibibyte.
constexpr std::uint64_t largestName = 4096;
constexpr std::uint64_t largestSide = 16384;
constexpr std::uint64_t largestArtFile = 16 << 20;

// Words go in this machine's byte order, the order in which open's memcpy reads them back.
void put(std::string& out, std::uint64_t value) {
    out.append(reinterpret_cast<const char*>(&value), sizeof value);
}
void put(std::string& out, std::string_view text) {
    put(out, text.size());
    out.append(text);
}

// Reads the header's fields in turn; once a read runs past the end, every later one fails too.
class Fields {
  public:
    explicit Fields(std::string_view bytes) : bytes_(bytes) {}
    bool get(std::uint64_t& value) {
        if (bytes_.size() < sizeof value) return ok_ = false;
        std::memcpy(&value, bytes_.data(), sizeof value);
        bytes_.remove_prefix(sizeof value);
        return ok_;
    }
    bool get(std::string& text, std::uint64_t largest) {
        std::uint64_t size = 0;
        // The length is checked against `largest` and against what is left before anything is
        // copied, so a damaged length can neither read past the header nor ask for a huge string.
        if (!get(size) || size > largest || size > bytes_.size()) return ok_ = false;
        text.assign(bytes_.substr(0, size));
        bytes_.remove_prefix(size);
        return ok_;
    }
    bool atEnd() const { return ok_ && bytes_.empty(); }

  private:
    std::string_view bytes_;
    bool ok_ = true;
};

// Only formats that fit in 32 bits, are not FOURCC (YUV) formats and take four bytes a pixel, so
// that width times height times four is a picture's exact size.
bool isWholeWordFormat(std::uint64_t format) {
    return format <= UINT32_MAX && !SDL_ISPIXELFORMAT_FOURCC(format) &&
           SDL_BYTESPERPIXEL(static_cast<std::uint32_t>(format)) == 4;
}
} // namespace

std::optional<std::uint64_t> RasterFile::fileHash(const std::filesystem::path& file) {
    const std::optional<RegularFile> art = RegularFile::open(file, largestArtFile);
    const std::optional<std::string> bytes = art ? art->readAll() : std::nullopt;
    if (!bytes) return std::nullopt;
    return contentHash(bytes->data(), bytes->size());
}

std::optional<RasterFile> RasterFile::open(const std::filesystem::path& file, const std::vector<ArtKey>& keys,
                                           const std::vector<std::uint64_t>& artHashes) {
    std::optional<RegularFile> cache = RegularFile::open(file, largest);
    std::uint64_t headerSize = 0;
    char start[magic.size() + sizeof headerSize];
    if (!cache || keys.size() != artHashes.size() || !cache->read(0, start, sizeof start) ||
        std::string_view(start, magic.size()) != magic)
        return std::nullopt;
    std::memcpy(&headerSize, start + magic.size(), sizeof headerSize);
    // The header must hold those 16 bytes and its 8-byte checksum, 24 in all; a stated size of 20
    // would leave `covered` 12 bytes, too short to skip the 16 before the fields.
    if (headerSize < sizeof start + sizeof(std::uint64_t) || headerSize > largestHeader ||
        headerSize > cache->size())
        return std::nullopt;
    std::string header(headerSize, '\0');
    if (!cache->read(0, header.data(), header.size())) return std::nullopt;
    std::uint64_t headerHash = 0;
    std::memcpy(&headerHash, header.data() + header.size() - sizeof headerHash, sizeof headerHash);
    const std::string_view covered(header.data(), header.size() - sizeof headerHash);
    if (contentHash(covered.data(), covered.size()) != headerHash) return std::nullopt;

    Fields fields(covered.substr(sizeof start));
    std::string rasteriser;
    std::uint64_t count = 0;
    if (!fields.get(rasteriser, largestName) || !fields.get(count) || count != keys.size())
        return std::nullopt;
    std::vector<Picture> pictures;
    // Pixels begin right after the header, and each picture where the last ended: with a 300-byte
    // header and a first picture of 10 by 5, it sits at 300 and the next at 500.
    std::uint64_t offset = headerSize;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        Picture picture;
        std::uint64_t keyWidth = 0, keyHeight = 0, width = 0, height = 0, format = 0, artHash = 0,
                      pixelOffset = 0;
        if (!fields.get(picture.key.art, largestName) || !fields.get(keyWidth) || !fields.get(keyHeight) ||
            !fields.get(width) || !fields.get(height) || !fields.get(format) || !fields.get(artHash) ||
            !fields.get(pixelOffset) || !fields.get(picture.pixelHash))
            return std::nullopt;
        // A picture is kept only for the same art at the same asked size as the key in its place,
        // from an art file of the same checksum, and with a readable size and format.
        if (picture.key.art != keys[i].art || keyWidth != std::uint64_t(keys[i].width) ||
            keyHeight != std::uint64_t(keys[i].height) || width == 0 || height == 0 || width > largestSide ||
            height > largestSide || !isWholeWordFormat(format) || artHash != artHashes[i] ||
            pixelOffset != offset)
            return std::nullopt;
        picture.key.width = keys[i].width;
        picture.key.height = keys[i].height;
        picture.width = static_cast<int>(width);
        picture.height = static_cast<int>(height);
        picture.format = static_cast<std::uint32_t>(format);
        picture.offset = pixelOffset;
        offset += picture.bytes();
        pictures.push_back(std::move(picture));
    }
    // A file cut short, or with more after its pictures, was not written whole by us.
    if (!fields.atEnd() || offset != cache->size() || !ImageLibrary::stillLoads(rasteriser))
        return std::nullopt;
    return RasterFile(std::move(*cache), std::move(pictures));
}

bool RasterFile::read(std::size_t index, void* pixels) const {
    const Picture& picture = pictures_.at(index);
    // Pixels that do not hash to the stored checksum give false, though `pixels` has already been
    // written over.
    return file_.read(picture.offset, pixels, picture.bytes()) &&
           contentHash(pixels, picture.bytes()) == picture.pixelHash;
}

bool RasterFile::write(const std::filesystem::path& file,
                       const std::vector<std::pair<ArtKey, const SDL_Surface*>>& pictures,
                       const std::vector<std::uint64_t>& artHashes, const std::string& rasteriser) {
    // An empty identity is refused, since stillLoads rejects it and the file could then never be
    // opened.
    if (pictures.size() != artHashes.size() || rasteriser.empty()) return false;
    std::string fields;
    put(fields, rasteriser);
    put(fields, pictures.size());
    // The header's size is known before the offsets are: every field but the names is one word.
    std::uint64_t headerSize = magic.size() + sizeof(std::uint64_t) + fields.size() + sizeof(std::uint64_t);
    // With a 20-byte identity the fixed part is 8 + 8 + 36 + 8 = 60 bytes; one picture with a
    // 10-byte name adds 72 + 10, so its pixels start at 142.
    for (const auto& [key, surface] : pictures)
        headerSize += sizeof(std::uint64_t) * 9 + key.art.size();
    std::uint64_t offset = headerSize;
    std::vector<std::string_view> pieces;
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        const auto& [key, surface] = pictures[i];
        // Rows must be packed, pitch four times the width, so the pixels can be hashed and written
        // as one span; one picture that is not fails the whole write.
        if (!surface || !isWholeWordFormat(surface->format->format) || surface->w <= 0 || surface->h <= 0 ||
            surface->pitch != surface->w * 4 || key.art.size() > largestName)
            return false;
        const std::size_t bytes = std::size_t(surface->w) * std::size_t(surface->h) * 4;
        put(fields, key.art);
        put(fields, std::uint64_t(key.width));
        put(fields, std::uint64_t(key.height));
        put(fields, std::uint64_t(surface->w));
        put(fields, std::uint64_t(surface->h));
        put(fields, std::uint64_t(surface->format->format));
        put(fields, artHashes[i]);
        put(fields, offset);
        put(fields, contentHash(surface->pixels, bytes));
        pieces.emplace_back(static_cast<const char*>(surface->pixels), bytes);
        offset += bytes;
    }
    if (offset > largest) return false;
    std::string header(magic);
    put(header, headerSize);
    header += fields;
    put(header, contentHash(header.data(), header.size()));
    // A header of another size than counted would put every offset wrong, so nothing is written.
    if (header.size() != headerSize) return false;
    pieces.insert(pieces.begin(), header);
    return replaceCacheFile(file, pieces);
}
