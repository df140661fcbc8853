#pragma once

#include "host/ArtCache.h"
#include "host/Letterbox.h"
#include "host/TextCache.h"

#include "runtime/display/Stage.h"

#include <filesystem>
#include <vector>

class TextField;

// Draws the display list into the letterbox of a render target: back to front, without invisible
// objects and their children, with alpha multiplied down the tree and each object's art stretched into
// its artBox through its whole chain of transforms. Nothing is drawn on the bars.
class Renderer {
  public:
    Renderer(SDL_Renderer* renderer, const std::filesystem::path& assets);

    // Clears the target to black and draws the stage into `letterbox` (target pixels).
    void draw(const Stage& stage, const Letterbox& letterbox);

    // How many textures the last draw put on the target, and how many target pixels they covered.
    int drawnObjects() const { return drawn_; }
    double drawnPixels() const { return drawnPixels_; }
    const ArtCache& art() const { return art_; }
    const TextCache& texts() const { return texts_; }

  private:
    // One piece of the frame, in drawing order: an object's art, or a text field's text.
    struct Piece {
        const DisplayObject* object;
        Matrix toScreen;
        double alpha;
        const TextField* text = nullptr;
        // The art's size on the screen, pixels; unused for text.
        int width = 0;
        int height = 0;
    };

    void collect(const DisplayObject& object, const Matrix& parentToScreen, double parentAlpha);
    void drawText(const TextField& field, const Matrix& toScreen, double alpha);
    void copy(SDL_Texture* texture, const Matrix& toScreen, const Rectangle& box, double alpha);

    SDL_Renderer* renderer_;
    ArtCache art_;
    TextCache texts_;
    Rectangle visibleArea_;
    double scale_ = 0;
    std::vector<Piece> pieces_;
    std::vector<ArtCache::Key> artNeeded_;
    int drawn_ = 0;
    double drawnPixels_ = 0;
};
