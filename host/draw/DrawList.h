#pragma once

#include "host/art/ArtKey.h"
#include "host/window/Letterbox.h"

#include "runtime/geom/Matrix.h"
#include "runtime/geom/Rectangle.h"

#include <vector>

class DisplayObject;
class Stage;
class TextField;

// The pieces of a frame in drawing order, back to front: the art of each visible object and the text of
// each text field, placed on the screen. Invisible objects and their children are left out, and so is
// everything under an opaque art that covers the whole stage area, since none of it could show.
class DrawList {
  public:
    // One piece: an object's art, or a text field's text.
    struct Piece {
        const DisplayObject* object;
        Matrix toScreen;
        // 0 to 1, multiplied down the tree.
        double alpha;
        const TextField* text = nullptr;
        // The art's size on the screen, pixels; unused for text.
        int width = 0;
        int height = 0;
    };

    // The stage area of a letterbox in whole screen pixels, where the frame is drawn.
    static Rectangle screenArea(const Letterbox& letterbox);

    // Collects the pieces of the stage drawn into `letterbox` (screen pixels).
    void collect(const Stage& stage, const Letterbox& letterbox);

    const std::vector<Piece>& pieces() const { return pieces_; }
    // The art of the pieces at their sizes on the screen, in drawing order. Made anew at each call.
    std::vector<ArtKey> art() const;

  private:
    void collect(const DisplayObject& object, const Matrix& parentToScreen, double parentAlpha);
    bool coversArea(const DisplayObject& object, const Matrix& toScreen, double alpha) const;

    Rectangle area_;
    // Kept from frame to frame, so that a frame reuses the room the last one took.
    std::vector<Piece> pieces_;
};
