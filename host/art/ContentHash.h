#pragma once

#include <cstddef>
#include <cstdint>

// A 64-bit checksum of bytes, to tell a file of the cache that is whole from a damaged one and an art file
// from the one a picture was made of. Several bytes a cycle; not proof against someone who means harm, who
// could write the cache whole anyway.
std::uint64_t contentHash(const void* bytes, std::size_t size);
