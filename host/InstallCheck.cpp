/*
 * Checks at start-up that the art and fonts named anywhere in the display tree can be used,
 * throwing on the first that cannot. collect gathers each name once, art is rasterised through
 * ArtCache::problemWith, and fonts have only their first four bytes checked. An optional
 * DrawableArt record skips art it already knows and remembers art that passes.
 */
#include "host/InstallCheck.h"

#include "host/ArtCache.h"

#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/display/TextField.h"

#include <fstream>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>

namespace {

void collect(const DisplayObject& object, std::set<std::string>& art, std::set<std::string>& fonts) {
    if (!object.art.empty()) art.insert(object.art);
    if (const auto* text = dynamic_cast<const TextField*>(&object)) fonts.insert(text->font);
    if (const auto* container = dynamic_cast<const DisplayObjectContainer*>(&object)) {
        // Depth first, children in display order.
        for (int i = 0; i < container->numChildren(); ++i)
            collect(*container->getChildAt(i), art, fonts);
    }
}

// SDL_ttf is only loaded when the first text is drawn, after the first frame; a font's signature is
// checked here so that a damaged file still stops start-up.
bool looksLikeAFont(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    char signature[4] = {};
    // A file shorter than four bytes, or one that cannot be opened, fails.
    if (!in.read(signature, sizeof signature)) return false;
    const std::string_view tag(signature, sizeof signature);
    // The four signatures of TrueType and OpenType fonts and of font collections.
    return tag == std::string_view("\0\1\0\0", 4) || tag == "OTTO" || tag == "true" || tag == "ttcf";
}

} // namespace

void checkArtAndFonts(const DisplayObject& root, const std::filesystem::path& assets, DrawableArt* drawable) {
    std::set<std::string> art;
    std::set<std::string> fonts;
    collect(root, art, fonts);
    for (const std::string& file : art) {
        if (drawable && drawable->knows(assets / file)) continue;
        if (const std::string problem = ArtCache::problemWith(assets, file); !problem.empty())
            throw std::runtime_error("the art file \"" + file + "\" cannot be drawn: " + problem);
        // Only art that passed is remembered.
        if (drawable) drawable->remember(assets / file);
    }
    for (const std::string& file : fonts) {
        if (!looksLikeAFont(assets / file))
            throw std::runtime_error("the font file \"" + file + "\" cannot be read: it is not a font");
    }
}
