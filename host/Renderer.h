#pragma once

#include "host/ArtCache.h"
#include "host/Letterbox.h"
#include "host/TextCache.h"

#include "runtime/display/Stage.h"

#include <filesystem>

class TextField;

// Draws the display list into the letterbox of a render target: back to front, without invisible
// objects and their children, with alpha multiplied down the tree and each object's art stretched into
// its artBox through its whole chain of transforms. Nothing is drawn on the bars.
class Renderer {
  public:
    Renderer(SDL_Renderer* renderer, const std::filesystem::path& assets);

    // Clears the target to black and draws the stage into `letterbox` (target pixels).
    void draw(const Stage& stage, const Letterbox& letterbox);

    // How many textures the last draw put on the target.
    int drawnObjects() const { return drawn_; }
    const ArtCache& art() const { return art_; }
    const TextCache& texts() const { return texts_; }

  private:
    void drawTree(const DisplayObject& object, const Matrix& parentToScreen, double parentAlpha);
    void drawArt(const DisplayObject& object, const Matrix& toScreen, double alpha);
    void drawText(const TextField& field, const Matrix& toScreen, double alpha);
    void copy(SDL_Texture* texture, const Matrix& toScreen, const Rectangle& box, double alpha);

    SDL_Renderer* renderer_;
    ArtCache art_;
    TextCache texts_;
    Rectangle visibleArea_;
    double scale_ = 0;
    int drawn_ = 0;
};
