#pragma once

#include "runtime/display/DisplayObject.h"
#include "runtime/events/EventDispatcher.h"

#include <memory>

// What a Loader has loaded; dispatches Event::COMPLETE when the content is there.
class LoaderInfo : public EventDispatcher {
  public:
    // The loaded picture as a Bitmap, or null before completion.
    DisplayObject* content() const { return content_.get(); }
    void setContent(std::unique_ptr<DisplayObject> content) { content_ = std::move(content); }

  private:
    std::unique_ptr<DisplayObject> content_;
};
