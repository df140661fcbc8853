#pragma once

#include "runtime/events/EventDispatcher.h"
#include "runtime/geom/Matrix.h"
#include "runtime/geom/Rectangle.h"

#include <optional>
#include <string>

class DisplayObjectContainer;
class Stage;

// Anything on the display list. Transform and visibility are plain fields: the renderer reads
// them every frame and nothing caches them.
class DisplayObject : public EventDispatcher {
  public:
    ~DisplayObject() override = default;

    // Position of the registration point in the parent's coordinates, pixels.
    double x = 0;
    double y = 0;
    // Degrees, clockwise; kept exactly as written.
    double rotation = 0;
    double scaleX = 1;
    double scaleY = 1;
    // Transparency, 0 to 1.
    double alpha = 1;
    bool visible = true;
    // The instance name by which code finds it on its parent.
    std::string name;

    // The object's own box in its coordinates, pixels; it takes part in bounds and hit tests.
    std::optional<Rectangle> box;
    // The art drawn for it (a path relative to the assets folder; empty draws nothing), and where.
    std::string art;
    Rectangle artBox;
    // True when the art fills all of its artBox without a transparent pixel: what lies under it cannot
    // show there.
    bool artOpaque = false;

    DisplayObjectContainer* parent() const { return parent_; }
    // The stage it is on, or null when it is not on the display list.
    Stage* stage() const;

    // Local coordinates to the parent's.
    Matrix transform() const;
    // Local coordinates to those that `toParent` maps the parent's to: toParent * transform().
    Matrix transformInto(const Matrix& toParent) const;
    // Local coordinates to stage coordinates (through every parent, the stage's own transform included).
    Matrix concatenatedMatrix() const;

    // The box around this object and all its descendants, visible or not, in targetSpace's coordinates
    // (stage coordinates when null).
    Rectangle getBounds(const DisplayObject* targetSpace) const;
    // True when the two bounding boxes in stage coordinates overlap with positive area.
    bool hitTestObject(const DisplayObject& other) const;

    // The names below the root timeline down to this object, joined by dots: "walls1.wallVert4.gate".
    std::string path() const;
    // What kind of object this is, for messages: "MovieClip", "TextField"...
    virtual const char* kindName() const { return "DisplayObject"; }

    // Capture down the path, then the target, then (for bubbling events) back up to the top; the path
    // is fixed before any listener runs.
    bool dispatchEvent(Event& event) override;

  protected:
    friend class DisplayObjectContainer;
    // Adds this subtree's boxes, transformed by `toTarget`, to `bounds`; false while nothing was added.
    virtual void collectBounds(const Matrix& toTarget, Rectangle& bounds, bool& any) const;

  private:
    DisplayObjectContainer* parent_ = nullptr;
    // The turn of `rotation` alone, kept for the value it was made from: hit tests ask for a turned duck's
    // transform dozens of times a frame, and the sine and cosine are most of its cost.
    mutable double turnRotation_ = 0;
    mutable Matrix turn_;
};
