/*
 * Checks that a byte string has the shape of a TrueType or OpenType font without reading any
 * glyph. A collection header is followed to its first font. That font's table directory is walked
 * so that every table's extent is bounds-checked and its tag recorded. The required tables, the
 * outlines and the head table's magic number are then checked. Each failure is a reason worded to
 * follow "it", and readFontFile runs these checks on a file read within the size cap.
 */
#include "host/text/FontFile.h"

#include "runtime/io/FileBytes.h"

#include <cstdint>
#include <set>

namespace {

// Reads `length` bytes as one unsigned big-endian number, at most 4 of them to fit: bytes 00 0A
// give 10. The caller must already have checked that at + length lies within `bytes`.
std::uint32_t bigEndian(std::string_view bytes, std::size_t at, std::size_t length) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < length; ++i)
        value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

bool isFontVersion(std::string_view tag) {
    return tag == std::string_view("\0\1\0\0", 4) || tag == "OTTO" || tag == "true";
}

// The table directory that begins at `at`, or why it cannot be used.
std::string directoryProblem(std::string_view bytes, std::size_t at) {
    // The 12-byte header holds the version tag and, at +4, the table count; the records follow it
    // directly.
    if (bytes.size() < at + 12) return "is cut short: its header ends past the end of the file";
    if (!isFontVersion(bytes.substr(at, 4))) return "is not a font";
    const std::size_t tables = bigEndian(bytes, at + 4, 2);
    if (tables == 0) return "is not a font: it lists no tables";
    const std::size_t records = at + 12;
    // Each record is 16 bytes: tag, checksum, offset and length. For example, 10 tables need 12 +
    // 160 = 172 bytes from `at`.
    if (bytes.size() < records + 16 * tables)
        return "is cut short: its table directory ends past the end of the file";

    std::set<std::string> found;
    std::uint64_t headAt = 0;
    std::uint64_t headLength = 0;
    for (std::size_t i = 0; i < tables; ++i) {
        const std::size_t record = records + 16 * i;
        const std::string tag(bytes.substr(record, 4));
        // Held in 64 bits, so offset + length of two values near 4 GiB cannot wrap around and slip
        // under the file size.
        const std::uint64_t offset = bigEndian(bytes, record + 8, 4);
        const std::uint64_t length = bigEndian(bytes, record + 12, 4);
        if (offset + length > bytes.size())
            return "is cut short: its table \"" + tag + "\" ends past the end of the file";
        // A repeated tag counts once, and for head the last record's offset and length are the
        // ones kept.
        found.insert(tag);
        if (tag == "head") {
            headAt = offset;
            headLength = length;
        }
    }
    for (const char* needed : {"cmap", "head", "hhea", "hmtx", "maxp", "name"}) {
        if (!found.contains(needed)) return std::string("has no \"") + needed + "\" table";
    }
    const bool outlines = (found.contains("glyf") && found.contains("loca")) || found.contains("CFF ") ||
                          found.contains("CFF2");
    if (!outlines) return "has no glyph outlines (neither \"glyf\" with \"loca\" nor \"CFF \")";
    // The head table opens with a fixed magic number, a last sign that the offsets point where they should.
    if (headLength < 54 || bigEndian(bytes, static_cast<std::size_t>(headAt) + 12, 4) != 0x5F0F3CF5)
        return "is damaged: its \"head\" table is not one";
    return {};
}

} // namespace

std::string fontStructureProblem(std::string_view bytes) {
    if (bytes.size() >= 4 && bytes.substr(0, 4) == "ttcf") {
        // A collection: SDL_ttf opens its first font.
        if (bytes.size() < 16) return "is cut short: its header ends past the end of the file";
        // Offset 8 holds how many fonts the collection has and offset 12 where the first one's
        // directory begins; directoryProblem bounds-checks that offset itself.
        if (bigEndian(bytes, 8, 4) == 0) return "is not a font: the collection holds none";
        return directoryProblem(bytes, bigEndian(bytes, 12, 4));
    }
    return directoryProblem(bytes, 0);
}

std::optional<std::string> readFontFile(const std::filesystem::path& file, std::string& problem) {
    FileBytes contents = readFileBytes(file, maxFontFileBytes);
    // A read problem is passed on as it is; only bytes read whole are checked.
    problem = contents.problem ? *contents.problem : fontStructureProblem(contents.bytes);
    if (!problem.empty()) return std::nullopt;
    return std::move(contents.bytes);
}
