#include "host/app/InstallCheck.h"

#include "host/art/ArtCache.h"
#include "host/text/FontFile.h"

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

// SDL_ttf is only loaded when the first text is drawn, after the first frame; a font's structure is
// checked here so that a damaged or cut file still stops start-up instead of leaving every text blank.
std::string fontProblem(const std::filesystem::path& file) {
    std::string problem;
    readFontFile(file, problem);
    return problem;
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
        if (drawable) drawable->remember(assets / file);
    }
    for (const std::string& file : fonts) {
        if (const std::string problem = fontProblem(assets / file); !problem.empty())
            throw std::runtime_error("the font file \"" + file + "\" cannot be read: it " + problem);
    }
}
