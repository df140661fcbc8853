#pragma once

#include "runtime/display/BitmapData.h"

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

// The widest and tallest picture that readPngFile decodes, pixels.
constexpr unsigned maxPictureSide = 8192;
// The largest PNG file that readPngFile reads, bytes.
constexpr std::size_t maxPngFileBytes = 16 << 20;

// Decodes a PNG file into RGBA pixels; nullopt with the reason in `error` when it cannot.
std::optional<BitmapData> readPngFile(const std::filesystem::path& file, std::string& error);
