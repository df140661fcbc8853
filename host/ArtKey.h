#pragma once

#include <algorithm>
#include <cctype>
#include <compare>
#include <string>

// What a texture of art is made from: an art file (relative to the assets folder) at a size in pixels.
struct ArtKey {
    std::string art;
    int width = 0;
    int height = 0;
    auto operator<=>(const ArtKey&) const = default;

    // True for SVG art (".svg" in any case), which is rasterised at the size it covers on the screen;
    // other art is a bitmap, decoded once whatever its size.
    bool isSvg() const {
        if (art.size() < 4) return false;
        return std::equal(art.end() - 4, art.end(), ".svg",
                          [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
    }
};
