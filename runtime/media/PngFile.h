#pragma once

#include "runtime/display/BitmapData.h"

#include <filesystem>
#include <optional>
#include <string>

// Decodes a PNG file into RGBA pixels; nullopt with the reason in `error` when it cannot.
std::optional<BitmapData> readPngFile(const std::filesystem::path& file, std::string& error);
