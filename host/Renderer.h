#pragma once

#include "host/ArtCache.h"
#include "host/DrawList.h"
#include "host/Letterbox.h"
#include "host/TextCache.h"

#include "runtime/display/Stage.h"

#include <filesystem>
#include <memory>

class TextField;

// Draws the display list into the letterbox of a render target: back to front, without invisible
// objects and their children, with alpha multiplied down the tree and each object's art stretched into
// its artBox through its whole chain of transforms. Nothing is drawn on the bars.
class Renderer {
  public:
    Renderer(SDL_Renderer* renderer, const std::filesystem::path& assets);

    // Fills the letterbox (target pixels) with the stage's colour and the bars with black, and draws the
    // stage into the letterbox.
    void draw(const Stage& stage, const Letterbox& letterbox);

    // Takes over the rasterising of art begun before the renderer existed.
    void adoptArt(std::unique_ptr<RasterBatch> batch) { art_.adopt(std::move(batch)); }
    // Begins rasterising, without waiting, the art that the last draw left out because it was covered,
    // so that it is ready when it shows.
    void rasteriseCoveredArt() { art_.rasteriseAhead(list_.coveredArt()); }

    // How many textures the last draw put on the target, and how many target pixels they covered.
    int drawnObjects() const { return drawn_; }
    double drawnPixels() const { return drawnPixels_; }
    const ArtCache& art() const { return art_; }
    const TextCache& texts() const { return texts_; }

  private:
    void fill(const Letterbox& letterbox, std::uint32_t stageColor);
    void drawText(const TextField& field, const Matrix& toScreen, double alpha);
    void copy(SDL_Texture* texture, const Matrix& toScreen, const Rectangle& box, double alpha);

    SDL_Renderer* renderer_;
    ArtCache art_;
    TextCache texts_;
    DrawList list_;
    double scale_ = 0;
    int drawn_ = 0;
    double drawnPixels_ = 0;
};
