#pragma once

#include "host/window/RendererChoice.h"

#include <filesystem>
#include <optional>
#include <string>

// Which renderer suited a display, found out once by making the GPU renderer and asking OpenGL which
// rasteriser runs it (which takes a tenth of a second or more on a CPU rasteriser), kept in a small file
// of the cache with the identity of the display and its driver that it holds for.

// The verdict kept in `file` for that identity; nullopt when there is none, the file is damaged, or it was
// found for another identity.
std::optional<RendererKind> keptVerdict(const std::filesystem::path& file, const std::string& identity);
// Keeps the verdict for that identity in `file`, over any other; false when it cannot be written.
bool keepVerdict(const std::filesystem::path& file, const std::string& identity, RendererKind kind);
