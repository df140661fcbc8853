#pragma once

#include "host/ArtKey.h"
#include "host/Letterbox.h"
#include "host/TextCache.h"

#include <compare>
#include <string>
#include <vector>

class Stage;

// What drawing a stage into a letterbox needs made before anything shows: the art of every object at the
// size it would be drawn at, the fonts at the pixel sizes of the text fields and the texts they show,
// whether they show now or not (hidden, see-through, off the stage). Made once for each output scale, so that
// a frame never waits for art or a font at its first showing.
struct ArtPlan {
    // A font file (relative to the assets folder) at a size in screen pixels.
    struct FontSize {
        std::string font;
        int pixelSize = 0;
        auto operator<=>(const FontSize&) const = default;
    };

    // Each once, in the order of the display list.
    std::vector<ArtKey> art;
    std::vector<FontSize> fonts;
    // What each text field shows now, as it would be rendered.
    std::vector<TextCache::Key> texts;

    static ArtPlan of(const Stage& stage, const Letterbox& letterbox);
};
