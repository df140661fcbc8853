#pragma once

#include "runtime/display/DisplayError.h"
#include "runtime/display/DisplayObject.h"

#include <memory>
#include <string_view>
#include <type_traits>
#include <vector>

// A display object with children, drawn back to front in their order.
class DisplayObjectContainer : public DisplayObject {
  public:
    // Takes the child and puts it in front of the others; returns it.
    DisplayObject* addChild(std::unique_ptr<DisplayObject> child);
    // Gives the child back to the caller; null when it is not a child of this one.
    std::unique_ptr<DisplayObject> removeChild(DisplayObject* child);

    int numChildren() const { return static_cast<int>(children_.size()); }
    DisplayObject* getChildAt(int index) const { return children_.at(static_cast<std::size_t>(index)).get(); }
    // The first child of that instance name, or null.
    DisplayObject* getChildByName(std::string_view name) const;

    // The child of that instance name as a T; throws DisplayError naming the whole path when it is
    // missing or of another kind.
    template <class T> T* child(std::string_view childName) const {
        DisplayObject* found = getChildByName(childName);
        if (!found) throw DisplayError("no display object `" + childPath(childName) + "`");
        // Every child is a display object: nothing to check.
        if constexpr (std::is_same_v<T, DisplayObject>) return found;
        T* typed = dynamic_cast<T*>(found);
        if (!typed) {
            throw DisplayError("`" + childPath(childName) + "` is a " + found->kindName() +
                               ", not the kind asked for");
        }
        return typed;
    }

    const char* kindName() const override { return "DisplayObjectContainer"; }

  protected:
    void collectBounds(const Matrix& toTarget, Rectangle& bounds, bool& any) const override;

  private:
    std::string childPath(std::string_view childName) const;
    std::vector<std::unique_ptr<DisplayObject>> children_;
};
