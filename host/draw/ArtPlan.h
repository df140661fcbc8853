#pragma once

#include "host/art/ArtKey.h"
#include "host/text/TextCache.h"
#include "host/window/Letterbox.h"

#include <string>
#include <vector>

class Stage;

// What drawing a stage into a letterbox needs made before anything shows: the art of every object at the
// size it would be drawn at, the fonts at the pixel sizes of the text fields and the texts they show,
// whether they show now or not (hidden, see-through, off the stage). Made once for each output scale, so that
// a frame never waits for art or a font at its first showing.
struct ArtPlan {
    // The art at its sizes, each once, in the order of the display list.
    std::vector<ArtKey> art;
    // Font files (relative to the assets folder) at sizes in screen pixels, each once.
    std::vector<TextCache::FontSize> fonts;
    // What each text field shows now, as it would be rendered.
    std::vector<TextCache::Key> texts;

    static ArtPlan of(const Stage& stage, const Letterbox& letterbox);
};
