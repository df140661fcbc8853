/*
 * Gathers, in drawing order, the pieces of a stage that show in a letterbox: visible, not wholly
 * transparent, with art or text that meets the screen area. Art that is opaque, unturned, fully
 * shown and covering the whole area drops every piece gathered before it, since nothing under it
 * would show. art() then lists the art keys of the pieces, repeats included.
 */
#include "host/draw/DrawList.h"

#include "host/draw/ScreenQuad.h"

#include "runtime/display/Stage.h"
#include "runtime/display/TextField.h"

#include <algorithm>
#include <cmath>

Rectangle DrawList::screenArea(const Letterbox& letterbox) {
    const double left = std::round(letterbox.x);
    const double top = std::round(letterbox.y);
    return {left, top, std::round(letterbox.x + letterbox.width) - left,
            std::round(letterbox.y + letterbox.height) - top};
}

void DrawList::collect(const Stage& stage, const Letterbox& letterbox) {
    pieces_.clear();
    // With no scale the list stays empty and area_ keeps its last value.
    if (letterbox.scale <= 0) return;
    area_ = screenArea(letterbox);
    collect(stage, {letterbox.scale, 0, 0, letterbox.scale, letterbox.x, letterbox.y}, 1);
}

std::vector<ArtKey> DrawList::art() const {
    std::vector<ArtKey> keys;
    for (const Piece& piece : pieces_) {
        if (!piece.text) keys.push_back({piece.object->art, piece.width, piece.height});
    }
    return keys;
}

void DrawList::collect(const DisplayObject& object, const Matrix& parentToScreen, double parentAlpha) {
    if (!object.visible) return;
    // Alpha is clamped to 0..1 before multiplying, so a value above 1 cannot brighten the
    // children.
    const double alpha = parentAlpha * std::clamp(object.alpha, 0.0, 1.0);
    // Children can only multiply alpha further down, so nothing below a transparent object shows.
    if (!(alpha > 0)) return;
    const Matrix toScreen = parentToScreen * object.transform();
    if (!object.art.empty() && !object.artBox.isEmpty() &&
        toScreen.transformRect(object.artBox).intersects(area_)) {
        const ScreenQuad quad = ScreenQuad::place(toScreen, object.artBox);
        const int width = quad.pixelWidth();
        const int height = quad.pixelHeight();
        if (width > 0 && height > 0) {
            // Clearing before the push keeps the covering piece itself; pieces after it still draw
            // over it.
            if (coversArea(object, toScreen, alpha)) pieces_.clear();
            pieces_.push_back({&object, toScreen, alpha, nullptr, width, height});
        }
    }
    if (const auto* field = dynamic_cast<const TextField*>(&object)) {
        if (!field->text.empty() && field->box && field->box->width > 0 &&
            toScreen.transformRect(*field->box).intersects(area_)) {
            pieces_.push_back({&object, toScreen, alpha, field});
        }
    }
    if (const auto* container = dynamic_cast<const DisplayObjectContainer*>(&object)) {
        for (int i = 0; i < container->numChildren(); ++i)
            collect(*container->getChildAt(i), toScreen, alpha);
    }
}

bool DrawList::coversArea(const DisplayObject& object, const Matrix& toScreen, double alpha) const {
    // A turned art leaves corners of the area open, and one drawn see-through lets what is under show.
    if (!object.artOpaque || alpha < 1 || toScreen.b != 0 || toScreen.c != 0) return false;
    // The art's box on the screen must reach every edge of the area, touching counted.
    const Rectangle drawn = toScreen.transformRect(object.artBox);
    return drawn.left() <= area_.left() && drawn.top() <= area_.top() && drawn.right() >= area_.right() &&
           drawn.bottom() >= area_.bottom();
}
