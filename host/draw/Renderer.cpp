#include "host/draw/Renderer.h"

#include "host/draw/ArtPlan.h"
#include "host/draw/ScreenQuad.h"

#include "runtime/display/TextField.h"

#include <cmath>

Renderer::Renderer(SDL_Renderer* renderer, const std::filesystem::path& assets)
    : renderer_(renderer), art_(renderer, assets), texts_(renderer, assets) {}

void Renderer::draw(const Stage& stage, const Letterbox& letterbox) {
    drawn_ = 0;
    drawnPixels_ = 0;
    fill(letterbox, stage.color);
    if (letterbox.scale <= 0) return;
    useScale(letterbox.scale);

    list_.collect(stage, letterbox);
    // Art shown before it could be made ahead is rasterised side by side before anything is drawn.
    for (const DrawList::Piece& piece : list_.pieces()) {
        if (!piece.text && !art_.ready(piece.object->art, piece.width, piece.height))
            unready_.push_back({piece.object->art, piece.width, piece.height});
    }
    if (!unready_.empty()) {
        art_.prepare(unready_);
        unready_.clear();
    }
    for (const DrawList::Piece& piece : list_.pieces()) {
        if (piece.text) {
            drawText(*piece.text, piece.toScreen, piece.alpha);
        } else if (SDL_Texture* texture = art_.texture(piece.object->art, piece.width, piece.height)) {
            copy(texture, piece.toScreen, piece.object->artBox, piece.alpha);
        }
    }
    texts_.endFrame();
}

void Renderer::useScale(double scale) {
    // Textures made for the old size are drawn stretched until those for the new one are made.
    if (scale != scale_) {
        if (scale_ != 0) art_.newSizes();
        framesAtScale_ = 0;
    }
    scale_ = scale;
}

void Renderer::prepareAhead(const Stage& stage, const Letterbox& letterbox, double seconds) {
    if (letterbox.scale <= 0) return;
    // The window may have been resized since the last frame: what is begun now is for the new size.
    useScale(letterbox.scale);
    if (letterbox.scale != preparedScale_) {
        // A window dragged to a new size brings another scale every frame: a new scale is planned once it
        // has held for a few frames, so that the sizes passed through are not all rasterised and kept. The
        // textures at hand are drawn stretched meanwhile. The first scale is planned at once.
        if (preparedScale_ != 0 && ++framesAtScale_ <= framesToHoldAScale) {
            art_.makeReady(seconds);
            return;
        }
        // Once for each scale: the walk of the whole movie and its lists are the only work here that
        // allocates.
        preparedScale_ = letterbox.scale;
        const ArtPlan plan = ArtPlan::of(stage, letterbox);
        art_.rasteriseAhead(plan.art);
        texts_.prepareFonts(plan.fonts);
        textsAhead_ = plan.texts;
        textsDone_ = 0;
        return;
    }
    // Sizes that frames had to stretch another size for, as of art not in the movie when it was walked.
    art_.rasteriseAhead({});
    // A text is rendered ahead once the fonts are open: its first rendering loads its glyphs, which takes
    // a frame's time to spare.
    if (art_.makeReady(seconds) == 0 && !texts_.makeFontReady()) {
        while (textsDone_ < textsAhead_.size() && !texts_.renderAhead(textsAhead_[textsDone_++])) {
        }
    }
    if (art_.settled()) art_.dropOld();
}

void Renderer::finishPreparing() {
    art_.finishAhead();
    texts_.finishFonts();
    for (; textsDone_ < textsAhead_.size(); ++textsDone_)
        texts_.renderAhead(textsAhead_[textsDone_]);
}

void Renderer::fill(const Letterbox& letterbox, std::uint32_t stageColor) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    if (letterbox.scale <= 0) {
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        return;
    }
    // Cleared to the stage's colour, with black bars drawn after: in a window of the stage's shape there
    // are no bars, and the frame costs one fill of the target instead of two.
    SDL_SetRenderDrawColor(renderer_, static_cast<Uint8>(stageColor >> 16),
                           static_cast<Uint8>(stageColor >> 8), static_cast<Uint8>(stageColor), 255);
    SDL_RenderClear(renderer_);
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(renderer_, &width, &height);
    const Rectangle area = DrawList::screenArea(letterbox);
    const SDL_Rect stageArea{static_cast<int>(area.x), static_cast<int>(area.y), static_cast<int>(area.width),
                             static_cast<int>(area.height)};
    const SDL_Rect bars[] = {
        {0, 0, stageArea.x, height},
        {stageArea.x + stageArea.w, 0, width - stageArea.x - stageArea.w, height},
        {stageArea.x, 0, stageArea.w, stageArea.y},
        {stageArea.x, stageArea.y + stageArea.h, stageArea.w, height - stageArea.y - stageArea.h}};
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    for (const SDL_Rect& bar : bars) {
        if (bar.w > 0 && bar.h > 0) SDL_RenderFillRect(renderer_, &bar);
    }
    SDL_RenderSetClipRect(renderer_, &stageArea);
}

void Renderer::drawText(const TextField& field, const Matrix& toScreen, double alpha) {
    // Rendered at the size it has on the screen, so that it stays sharp at any window size.
    const ScreenQuad quad = ScreenQuad::place(toScreen, *field.box);
    const double screenScale = quad.scale();
    const int pixelSize = static_cast<int>(std::lround(field.size * screenScale));
    if (pixelSize <= 0) return;
    const TextCache::Rendered* rendered =
        texts_.text(TextCache::KeyView{field.text, field.font, pixelSize, field.color});
    if (!rendered || !rendered->texture) return;

    const Rectangle& box = *field.box;
    // A text rendered at another size for now is stretched to the size asked for.
    const double stretch = double(pixelSize) / rendered->pixelSize;
    const double width = rendered->width * stretch / screenScale;
    const double height = rendered->height * stretch / screenScale;
    double left = box.x;
    if (field.align == TextAlign::Center) left = box.x + (box.width - width) / 2;
    if (field.align == TextAlign::Right) left = box.right() - width;
    copy(rendered->texture.get(), toScreen, {left, box.y + (box.height - height) / 2, width, height}, alpha);
}

void Renderer::copy(SDL_Texture* texture, const Matrix& toScreen, const Rectangle& box, double alpha) {
    const ScreenQuad quad = ScreenQuad::place(toScreen, box);
    SDL_SetTextureAlphaMod(texture, static_cast<Uint8>(std::lround(alpha * 255)));
    if (quad.angle == 0 && quad.flip == SDL_FLIP_NONE) {
        SDL_RenderCopyF(renderer_, texture, nullptr, &quad.rect);
    } else {
        SDL_RenderCopyExF(renderer_, texture, nullptr, &quad.rect, quad.angle, &quad.center, quad.flip);
    }
    ++drawn_;
    drawnPixels_ += double(quad.rect.w) * quad.rect.h;
}
