#pragma once

#include "host/art/DrawableArt.h"

#include "runtime/display/DisplayObject.h"

#include <filesystem>

// Reads every art file and font that the display list below `root` names, hidden parts included, once
// each, so that a damaged one stops start-up instead of leaving a hole in the picture. Throws
// std::runtime_error naming the first file (relative to `assets`) that cannot be used, and why. A font
// is checked by its structure, without loading SDL_ttf. Art that `drawable` knows is not drawn again;
// art drawn is noted there.
void checkArtAndFonts(const DisplayObject& root, const std::filesystem::path& assets,
                      DrawableArt* drawable = nullptr);
