/*
 * Keeps a container's owned children in drawing order, hands ownership in and out, finds children
 * by name and extends bounds collection over the whole subtree; each child's parent pointer is set
 * when it is added and cleared when it is removed.
 */
#include "runtime/display/DisplayObjectContainer.h"

#include "runtime/display/Stage.h"

#include <algorithm>

DisplayObject* DisplayObjectContainer::addChild(std::unique_ptr<DisplayObject> child) {
    child->parent_ = this;
    children_.push_back(std::move(child));
    return children_.back().get();
}

std::unique_ptr<DisplayObject> DisplayObjectContainer::removeChild(DisplayObject* child) {
    const auto it =
        std::find_if(children_.begin(), children_.end(), [&](const auto& c) { return c.get() == child; });
    // A pointer that is not a child leaves the list and the pointer's parent untouched.
    if (it == children_.end()) return nullptr;
    std::unique_ptr<DisplayObject> removed = std::move(*it);
    children_.erase(it);
    removed->parent_ = nullptr;
    return removed;
}

DisplayObject* DisplayObjectContainer::getChildByName(std::string_view childName) const {
    for (const auto& c : children_) {
        // Names may repeat; the child added earliest wins.
        if (c->name == childName) return c.get();
    }
    return nullptr;
}

std::string DisplayObjectContainer::childPath(std::string_view childName) const {
    // For the root timeline or a container off the list the error names only the child, as "gate";
    // deeper down it adds this container's path, as "walls1.gate".
    const bool isTop = !parent() || dynamic_cast<const Stage*>(parent());
    const std::string own = isTop ? std::string() : path();
    return own.empty() ? std::string(childName) : own + "." + std::string(childName);
}

void DisplayObjectContainer::collectBounds(const Matrix& toTarget, Rectangle& bounds, bool& any) const {
    DisplayObject::collectBounds(toTarget, bounds, any);
    // Each child maps through its own transform on top of toTarget, so boxes at every depth land
    // in the same target space.
    for (const auto& c : children_)
        c->collectBounds(c->transformInto(toTarget), bounds, any);
}
