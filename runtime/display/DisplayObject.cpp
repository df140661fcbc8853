#include "runtime/display/DisplayObject.h"

#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/display/Stage.h"

#include <vector>

Stage* DisplayObject::stage() const {
    const DisplayObject* top = this;
    while (top->parent_)
        top = top->parent_;
    return dynamic_cast<Stage*>(const_cast<DisplayObject*>(top));
}

Matrix DisplayObject::transform() const {
    // As Matrix::compose makes it for no turn, built here so that bounds walks inline it.
    if (rotation == 0) return {scaleX, 0, 0, scaleY, x, y};
    // Compared as written: a new rotation (NaN included, which equals nothing) makes the turn anew.
    if (rotation != turnRotation_) {
        turn_ = Matrix::compose(0, 0, rotation, 1, 1);
        turnRotation_ = rotation;
    }
    return {turn_.a * scaleX, turn_.b * scaleX, turn_.c * scaleY, turn_.d * scaleY, x, y};
}

Matrix DisplayObject::transformInto(const Matrix& toParent) const {
    if (rotation != 0 || scaleX != 1 || scaleY != 1) return toParent * transform();
    // A plain move: the product reduces to moving the origin.
    Matrix moved = toParent;
    moved.tx += toParent.a * x + toParent.c * y;
    moved.ty += toParent.b * x + toParent.d * y;
    return moved;
}

Matrix DisplayObject::concatenatedMatrix() const {
    Matrix matrix = transform();
    for (const DisplayObject* up = parent_; up; up = up->parent_) {
        // Most parents only move their children: adding the move is their whole product.
        if (up->rotation == 0 && up->scaleX == 1 && up->scaleY == 1) {
            matrix.tx += up->x;
            matrix.ty += up->y;
        } else {
            matrix = up->transform() * matrix;
        }
    }
    return matrix;
}

void DisplayObject::collectBounds(const Matrix& toTarget, Rectangle& bounds, bool& any) const {
    if (!box) return;
    const Rectangle mine = toTarget.transformRect(*box);
    bounds = any ? bounds.united(mine) : mine;
    any = true;
}

Rectangle DisplayObject::getBounds(const DisplayObject* targetSpace) const {
    Matrix toTarget = concatenatedMatrix();
    if (targetSpace) toTarget = targetSpace->concatenatedMatrix().inverted() * toTarget;
    Rectangle bounds;
    bool any = false;
    collectBounds(toTarget, bounds, any);
    if (!any) {
        const Point origin = toTarget.transformPoint({0, 0});
        return {origin.x, origin.y, 0, 0};
    }
    return bounds;
}

bool DisplayObject::hitTestObject(const DisplayObject& other) const {
    return getBounds(nullptr).intersects(other.getBounds(nullptr));
}

std::string DisplayObject::path() const {
    std::vector<const DisplayObject*> chain;
    // The root timeline (whose parent is the stage) is where names start, so it is left out.
    for (const DisplayObject* up = this; up->parent_ && !dynamic_cast<const Stage*>(up->parent_);
         up = up->parent_) {
        chain.push_back(up);
    }
    std::string joined;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if (!joined.empty()) joined += '.';
        joined += (*it)->name;
    }
    return joined.empty() ? name : joined;
}

namespace {
// One path buffer per nesting depth, reused so that a dispatch allocates nothing once warm.
std::vector<std::vector<DisplayObject*>> paths;
int pathDepth = 0;
} // namespace

bool DisplayObject::dispatchEvent(Event& event) {
    if (static_cast<int>(paths.size()) <= pathDepth) paths.resize(pathDepth + 1);
    const int slot = pathDepth++;
    paths[slot].clear();
    for (DisplayObject* up = this; up; up = up->parent_)
        paths[slot].push_back(up);

    event.target_ = this;
    const std::size_t length = paths[slot].size();
    for (std::size_t i = length - 1; i >= 1 && !event.propagationStopped_; --i) {
        event.phase_ = EventPhase::Capturing;
        paths[slot][i]->deliver(event, true);
    }
    if (!event.propagationStopped_) {
        event.phase_ = EventPhase::AtTarget;
        deliver(event, false);
    }
    for (std::size_t i = 1; event.bubbles() && i < length && !event.propagationStopped_; ++i) {
        event.phase_ = EventPhase::Bubbling;
        paths[slot][i]->deliver(event, false);
    }
    event.phase_ = EventPhase::None;
    event.currentTarget_ = nullptr;
    --pathDepth;
    return !event.isDefaultPrevented();
}
