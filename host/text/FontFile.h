#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// The largest font file that is read, bytes: some fifty times the game's font.
constexpr std::size_t maxFontFileBytes = 32 << 20;

// Why a font file's bytes cannot be a whole TrueType or OpenType font, or empty when its structure holds:
// the header, a table directory and every table within the file, the tables that every such font needs
// (cmap, head, hhea, hmtx, maxp, name) and its outlines (glyf with loca, or CFF). Worded to follow "it":
// "is cut short: ...". Reads no glyph, so it costs no more than a look at the directory.
std::string fontStructureProblem(std::string_view bytes);

// The bytes of a font file, read within maxFontFileBytes as a regular file and checked as above; none,
// with the reason in `problem` worded to follow "it", when they cannot be used.
std::optional<std::string> readFontFile(const std::filesystem::path& file, std::string& problem);
