#include "host/InstallCheck.h"

#include "host/ArtCache.h"
#include "host/SdlHandles.h"

#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/display/TextField.h"

#include <set>
#include <stdexcept>
#include <string>

namespace {

void collect(const DisplayObject& object, std::set<std::string>& art, std::set<std::string>& fonts) {
    if (!object.art.empty()) art.insert(object.art);
    if (const auto* text = dynamic_cast<const TextField*>(&object)) fonts.insert(text->font);
    if (const auto* container = dynamic_cast<const DisplayObjectContainer*>(&object)) {
        for (int i = 0; i < container->numChildren(); ++i)
            collect(*container->getChildAt(i), art, fonts);
    }
}

} // namespace

void checkArtAndFonts(const DisplayObject& root, const std::filesystem::path& assets) {
    std::set<std::string> art;
    std::set<std::string> fonts;
    collect(root, art, fonts);
    for (const std::string& file : art) {
        if (const std::string problem = ArtCache::problemWith(assets, file); !problem.empty())
            throw std::runtime_error("the art file \"" + file + "\" cannot be drawn: " + problem);
    }
    if (!TTF_WasInit()) return;
    for (const std::string& file : fonts) {
        // Any size shows whether the file is a font.
        const FontPtr font(TTF_OpenFont((assets / file).string().c_str(), 12));
        if (!font)
            throw std::runtime_error("the font file \"" + file + "\" cannot be read: " + TTF_GetError());
    }
}
