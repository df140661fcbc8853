#pragma once

#include "host/art/ArtCache.h"
#include "host/draw/DrawList.h"
#include "host/text/TextCache.h"
#include "host/window/Letterbox.h"

#include "runtime/display/Stage.h"

#include <filesystem>
#include <memory>

class TextField;

// Draws the display list into the letterbox of a render target: back to front, without invisible
// objects and their children, with alpha multiplied down the tree and each object's art stretched into
// its artBox through its whole chain of transforms. Nothing is drawn on the bars. The art of the whole
// movie and its fonts are made ready ahead, in the time frames leave spare, so that drawing waits for
// nothing; once every piece of art has shown, a frame in which no text changes allocates nothing (a new
// text, such as the score after a coin, is rendered and kept).
class Renderer {
  public:
    Renderer(SDL_Renderer* renderer, const std::filesystem::path& assets);

    // Fills the letterbox (target pixels) with the stage's colour and the bars with black, and draws the
    // stage into the letterbox.
    void draw(const Stage& stage, const Letterbox& letterbox);

    // Makes ready, for about `seconds`, what drawing the stage into the letterbox will need, whether it
    // shows now or not: once an output scale has held for framesToHoldAScale calls (the first one at
    // once), begins rasterising all the movie's art at that scale and loading the fonts on worker threads;
    // then makes textures of the art that is done, a few a call, else opens a font, else renders a text
    // field's text. Once all the art of a new scale is made, the textures of the old one, drawn stretched
    // until then, are dropped.
    void prepareAhead(const Stage& stage, const Letterbox& letterbox, double seconds);
    // Waits for all that prepareAhead began and makes it ready at once.
    void finishPreparing();

    // How many calls of prepareAhead a new output scale must hold for before its art is begun.
    static constexpr int framesToHoldAScale = 6;

    // How many textures the last draw put on the target, and how many target pixels they covered.
    int drawnObjects() const { return drawn_; }
    double drawnPixels() const { return drawnPixels_; }
    const ArtCache& art() const { return art_; }
    ArtCache& art() { return art_; }
    const TextCache& texts() const { return texts_; }
    // The output scale (target pixels per stage pixel) whose art prepareAhead began; 0 before.
    double preparedScale() const { return preparedScale_; }

  private:
    // Art is drawn and prepared at this output scale (target pixels per stage pixel) from now on.
    void useScale(double scale);
    void fill(const Letterbox& letterbox, std::uint32_t stageColor);
    void drawText(const TextField& field, const Matrix& toScreen, double alpha);
    void copy(SDL_Texture* texture, const Matrix& toScreen, const Rectangle& box, double alpha);

    SDL_Renderer* renderer_;
    ArtCache art_;
    TextCache texts_;
    DrawList list_;
    // Art that a frame shows and that was not made ahead; kept to reuse its room.
    std::vector<ArtKey> unready_;
    // The texts of the fields at the prepared scale, and how many were rendered ahead or found rendered.
    std::vector<TextCache::Key> textsAhead_;
    std::size_t textsDone_ = 0;
    double scale_ = 0;
    double preparedScale_ = 0;
    // Calls of prepareAhead since the scale last changed.
    int framesAtScale_ = 0;
    int drawn_ = 0;
    double drawnPixels_ = 0;
};
