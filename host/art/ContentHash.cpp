/*
 * Hashes bytes in three stages: 32-byte blocks go through four independent lanes, the lanes and
 * the length are folded into one value, then the remaining 8-byte words and single bytes are mixed
 * in one at a time before a last avalanche.
 */
#include "host/art/ContentHash.h"

#include <cstring>

namespace {
constexpr std::uint64_t prime1 = 0x9E3779B185EBCA87ULL;
constexpr std::uint64_t prime2 = 0xC2B2AE3D27D4EB4FULL;
constexpr std::uint64_t prime3 = 0x165667B19E3779F9ULL;

// bits must lie between 1 and 63; the callers pass 31, 27 and 11.
std::uint64_t rotate(std::uint64_t value, int bits) {
    return (value << bits) | (value >> (64 - bits));
}

// memcpy reads a word that may not be aligned, in the machine's byte order.
std::uint64_t word(const unsigned char* bytes) {
    std::uint64_t value = 0;
    std::memcpy(&value, bytes, sizeof value);
    return value;
}

std::uint64_t mixIn(std::uint64_t lane, std::uint64_t value) {
    return rotate(lane + value * prime2, 31) * prime1;
}

// Spreads every bit of the input over the whole result.
std::uint64_t avalanche(std::uint64_t value) {
    value ^= value >> 33;
    value *= prime2;
    value ^= value >> 29;
    value *= prime3;
    value ^= value >> 32;
    return value;
}
} // namespace

std::uint64_t contentHash(const void* bytes, std::size_t size) {
    const auto* at = static_cast<const unsigned char*>(bytes);
    const unsigned char* const end = at + size;
    // Four lanes that do not wait for each other: the processor runs them side by side.
    std::uint64_t lanes[4] = {prime1 + prime2, prime2, 0, 0 - prime1};
    for (; end - at >= 32; at += 32) {
        for (int i = 0; i < 4; ++i)
            lanes[i] = mixIn(lanes[i], word(at + 8 * i));
    }
    // Folding the size in first keeps inputs of different lengths apart even where their words
    // match.
    std::uint64_t hash = static_cast<std::uint64_t>(size) * prime3;
    for (std::uint64_t lane : lanes)
        hash = rotate(hash ^ avalanche(lane), 27) * prime1 + prime3;
    for (; end - at >= 8; at += 8)
        hash = rotate(hash ^ mixIn(0, word(at)), 27) * prime1 + prime3;
    for (; at < end; ++at)
        hash = rotate(hash ^ (*at * prime3), 11) * prime1;
    return avalanche(hash);
}
