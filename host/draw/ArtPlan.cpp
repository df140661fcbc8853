/*
 * Walks the whole display list with each object's transform to the screen, ignoring visibility and
 * alpha, and gathers the art sizes, font sizes and texts a letterbox would need; art and fonts go
 * in once each, texts as many times as fields show them.
 */
#include "host/draw/ArtPlan.h"

#include "host/draw/ScreenQuad.h"

#include "runtime/display/Stage.h"
#include "runtime/display/TextField.h"

#include <algorithm>
#include <cmath>

namespace {
void collect(const DisplayObject& object, const Matrix& parentToScreen, ArtPlan& plan) {
    // Its size on the screen comes from the transforms alone: where it is, whether it shows and how
    // transparent it is change nothing.
    const Matrix toScreen = parentToScreen * object.transform();
    if (!object.art.empty() && !object.artBox.isEmpty()) {
        const ScreenQuad quad = ScreenQuad::place(toScreen, object.artBox);
        ArtKey key{object.art, quad.pixelWidth(), quad.pixelHeight()};
        // A piece whose quad rounds to no pixels is left out, as is a key already planned.
        if (key.width > 0 && key.height > 0 &&
            std::find(plan.art.begin(), plan.art.end(), key) == plan.art.end())
            plan.art.push_back(std::move(key));
    }
    if (const auto* field = dynamic_cast<const TextField*>(&object);
        field && field->box && !field->font.empty()) {
        const ScreenQuad quad = ScreenQuad::place(toScreen, *field->box);
        // The font's pixel size is the field's size times the quad's scale, rounded: size 12 at a
        // scale of 1.5 gives 18.
        TextCache::FontSize font{field->font, static_cast<int>(std::lround(field->size * quad.scale()))};
        if (font.second > 0 && !field->text.empty())
            plan.texts.push_back({field->text, field->font, font.second, field->color});
        if (font.second > 0 && std::find(plan.fonts.begin(), plan.fonts.end(), font) == plan.fonts.end())
            plan.fonts.push_back(std::move(font));
    }
    if (const auto* container = dynamic_cast<const DisplayObjectContainer*>(&object)) {
        for (int i = 0; i < container->numChildren(); ++i)
            collect(*container->getChildAt(i), toScreen, plan);
    }
}
} // namespace

ArtPlan ArtPlan::of(const Stage& stage, const Letterbox& letterbox) {
    ArtPlan plan;
    // A letterbox of no scale gives an empty plan.
    if (letterbox.scale > 0)
        collect(stage, {letterbox.scale, 0, 0, letterbox.scale, letterbox.x, letterbox.y}, plan);
    return plan;
}
