/*
 * Reads and writes the verdict file: a header line with its format number, the kind's name on a
 * line of its own, then the identity as it is, to the end of the file.
 */
#include "host/window/RendererVerdict.h"

#include "host/platform/CacheFolder.h"
#include "runtime/io/RegularFile.h"

namespace {
constexpr const char* header = "skimora renderer verdict 1\n";
// Far more than any identity takes.
constexpr std::uint64_t largestFile = 64 * 1024;
} // namespace

std::optional<RendererKind> keptVerdict(const std::filesystem::path& file, const std::string& identity) {
    const std::optional<RegularFile> cache = RegularFile::open(file, largestFile);
    if (!cache) return std::nullopt;
    const std::optional<std::string> text = cache->readAll();
    if (!text || !text->starts_with(header)) return std::nullopt;
    const std::size_t kindStart = std::string(header).size();
    const std::size_t kindEnd = text->find('\n', kindStart);
    // The identity must be the whole rest of the file, so a stored identity that is longer or
    // shorter than the one given does not match.
    if (kindEnd == std::string::npos || text->compare(kindEnd + 1, std::string::npos, identity) != 0)
        return std::nullopt;
    // A kind name that rendererKindNamed does not know reads as no verdict.
    return rendererKindNamed(std::string_view(*text).substr(kindStart, kindEnd - kindStart));
}

bool keepVerdict(const std::filesystem::path& file, const std::string& identity, RendererKind kind) {
    return replaceCacheFile(file, {header, rendererKindName(kind), "\n", identity});
}
