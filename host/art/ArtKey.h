#pragma once

#include <algorithm>
#include <cctype>
#include <compare>
#include <string>
#include <string_view>
#include <tuple>

// An art file's name and a size that only looks at a name it does not own: a frame looks its textures up
// with these, so that no name is copied.
struct ArtKeyView {
    std::string_view art;
    int width = 0;
    int height = 0;
    bool operator==(const ArtKeyView&) const = default;
};

// What a texture of art is made from: an art file (relative to the assets folder) at a size in pixels.
struct ArtKey {
    std::string art;
    int width = 0;
    int height = 0;
    auto operator<=>(const ArtKey&) const = default;
    operator ArtKeyView() const { return {art, width, height}; }

    // True for SVG art (".svg" in any case), which is rasterised at the size it covers on the screen;
    // other art is a bitmap, decoded once whatever its size.
    bool isSvg() const { return isSvg(art); }
    static bool isSvg(std::string_view art) {
        if (art.size() < 4) return false;
        return std::equal(art.end() - 4, art.end(), ".svg",
                          [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
    }
};

// Orders ArtKeys and ArtKeyViews alike, so that a map keyed by ArtKey can be searched with a view.
struct ArtKeyOrder {
    using is_transparent = void;
    template <class A, class B> bool operator()(const A& a, const B& b) const {
        return std::tuple(std::string_view(a.art), a.width, a.height) <
               std::tuple(std::string_view(b.art), b.width, b.height);
    }
};
