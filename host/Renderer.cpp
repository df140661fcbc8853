/*
 * Draws the stage in two passes each frame. collect walks the display tree depth first,
 * multiplying transforms and alpha on the way down, and records a piece for every art or text that
 * reaches the visible letterbox. All the art those pieces need is then prepared at once, and the
 * pieces are drawn in the order they were collected, parents before children and earlier children
 * before later ones, so later ones cover earlier ones. Cached textures are dropped whenever the
 * letterbox scale changes, and drawn_ and drawnPixels_ count what one frame put on the target.
 */
#include "host/Renderer.h"

#include "host/ScreenQuad.h"

#include "runtime/display/TextField.h"

#include <algorithm>
#include <cmath>

Renderer::Renderer(SDL_Renderer* renderer, const std::filesystem::path& assets)
    : renderer_(renderer), art_(renderer, assets), texts_(renderer, assets) {}

void Renderer::draw(const Stage& stage, const Letterbox& letterbox) {
    drawn_ = 0;
    drawnPixels_ = 0;
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    // A letterbox of zero or negative scale (an empty window, say) gets only the black clear.
    if (letterbox.scale <= 0) return;
    if (letterbox.scale != scale_) {
        // Rasterised for the old size: every texture would now be stretched, so none is kept.
        art_.clear();
        texts_.clear();
        scale_ = letterbox.scale;
    }

    // Both edges are rounded and the size is their difference, so the fill meets the bars exactly:
    // x 10.4 and width 100.3 give left 10, right lround(110.7) = 111 and width 101.
    const int left = static_cast<int>(std::lround(letterbox.x));
    const int top = static_cast<int>(std::lround(letterbox.y));
    const SDL_Rect area{left, top, static_cast<int>(std::lround(letterbox.x + letterbox.width)) - left,
                        static_cast<int>(std::lround(letterbox.y + letterbox.height)) - top};
    // collect culls against this, so it must be set before the walk below.
    visibleArea_ = {double(area.x), double(area.y), double(area.w), double(area.h)};
    SDL_RenderSetClipRect(renderer_, &area);
    SDL_SetRenderDrawColor(renderer_, static_cast<Uint8>(stage.color >> 16),
                           static_cast<Uint8>(stage.color >> 8), static_cast<Uint8>(stage.color), 255);
    SDL_RenderFillRect(renderer_, &area);

    // Stage point (100, 50) at scale 2 in a letterbox at (80, 0) lands on (280, 100).
    const Matrix stageToScreen{letterbox.scale, 0, 0, letterbox.scale, letterbox.x, letterbox.y};
    // Reused between frames, so emptied before every walk.
    pieces_.clear();
    artNeeded_.clear();
    collect(stage, stageToScreen, 1);
    // Art seen for the first time is rasterised all at once before anything is drawn.
    art_.prepare(artNeeded_);
    for (const Piece& piece : pieces_) {
        if (piece.text) {
            drawText(*piece.text, piece.toScreen, piece.alpha);
        } else if (SDL_Texture* texture = art_.texture(piece.object->art, piece.width, piece.height)) {
            copy(texture, piece.toScreen, piece.object->artBox, piece.alpha);
        }
    }
    // Runs only after every drawText, so the texts asked for this frame are the ones kept.
    texts_.endFrame();
}

void Renderer::collect(const DisplayObject& object, const Matrix& parentToScreen, double parentAlpha) {
    if (!object.visible) return;
    // Out-of-range alphas are clamped: a parent at 0.5 and a child at 1.4 give 0.5.
    const double alpha = parentAlpha * std::clamp(object.alpha, 0.0, 1.0);
    // Children can only multiply alpha further down, so nothing below a transparent object shows.
    if (!(alpha > 0)) return;
    const Matrix toScreen = parentToScreen * object.transform();
    // The transformed art box is tested against the visible area, and art under half a pixel wide
    // or high rounds to 0 and is left out.
    if (!object.art.empty() && !object.artBox.isEmpty() &&
        toScreen.transformRect(object.artBox).intersects(visibleArea_)) {
        const ScreenQuad quad = ScreenQuad::place(toScreen, object.artBox);
        const int width = static_cast<int>(std::lround(quad.rect.w));
        const int height = static_cast<int>(std::lround(quad.rect.h));
        if (width > 0 && height > 0) {
            pieces_.push_back({&object, toScreen, alpha, nullptr, width, height});
            artNeeded_.push_back({object.art, width, height});
        }
    }
    // An object with both art and text gets its art piece first, so its text is drawn over it, and
    // its children over both.
    if (const auto* field = dynamic_cast<const TextField*>(&object)) {
        if (!field->text.empty() && field->box && field->box->width > 0 &&
            toScreen.transformRect(*field->box).intersects(visibleArea_)) {
            pieces_.push_back({&object, toScreen, alpha, field});
        }
    }
    if (const auto* container = dynamic_cast<const DisplayObjectContainer*>(&object)) {
        for (int i = 0; i < container->numChildren(); ++i)
            collect(*container->getChildAt(i), toScreen, alpha);
    }
}

void Renderer::drawText(const TextField& field, const Matrix& toScreen, double alpha) {
    // Rendered at the size it has on the screen, so that it stays sharp at any window size.
    const ScreenQuad quad = ScreenQuad::place(toScreen, *field.box);
    // The geometric mean of the two scales: scaleX 2 and scaleY 0.5 give 1. A 12-point field at
    // scale 1.5 is rendered at 18 pixels.
    const double screenScale = std::sqrt(quad.scaleX * quad.scaleY);
    const int pixelSize = static_cast<int>(std::lround(field.size * screenScale));
    if (pixelSize <= 0) return;
    const TextCache::Rendered* rendered = texts_.text({field.text, field.font, pixelSize, field.color});
    if (!rendered || !rendered->texture) return;

    const Rectangle& box = *field.box;
    // copy applies toScreen again, so the texture's pixel size is turned back into box units here.
    const double width = rendered->width / screenScale;
    const double height = rendered->height / screenScale;
    double left = box.x;
    // A box 200 wide with text 80 wide starts the centred text at box.x + 60; text is always
    // centred vertically.
    if (field.align == TextAlign::Center) left = box.x + (box.width - width) / 2;
    if (field.align == TextAlign::Right) left = box.right() - width;
    copy(rendered->texture.get(), toScreen, {left, box.y + (box.height - height) / 2, width, height}, alpha);
}

void Renderer::copy(SDL_Texture* texture, const Matrix& toScreen, const Rectangle& box, double alpha) {
    const ScreenQuad quad = ScreenQuad::place(toScreen, box);
    // Alpha 0.5 becomes lround(127.5) = 128.
    SDL_SetTextureAlphaMod(texture, static_cast<Uint8>(std::lround(alpha * 255)));
    // Unrotated, unflipped quads take the plain copy.
    if (quad.angle == 0 && quad.flip == SDL_FLIP_NONE) {
        SDL_RenderCopyF(renderer_, texture, nullptr, &quad.rect);
    } else {
        SDL_RenderCopyExF(renderer_, texture, nullptr, &quad.rect, quad.angle, &quad.center, quad.flip);
    }
    ++drawn_;
    // Counts the area of the quad's rectangle, not of the rotated shape.
    drawnPixels_ += double(quad.rect.w) * quad.rect.h;
}
