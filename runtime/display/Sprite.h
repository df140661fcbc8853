#pragma once

#include "runtime/display/DisplayObjectContainer.h"

// A container that can be pressed; with buttonMode it is a button.
class Sprite : public DisplayObjectContainer {
  public:
    bool buttonMode = false;
    const char* kindName() const override { return buttonMode ? "button" : "Sprite"; }
};
