#pragma once

#include "runtime/display/DisplayObject.h"

#include <cstdint>
#include <string>

enum class TextAlign { Left, Center, Right };

// A line of text drawn in a box.
class TextField : public DisplayObject {
  public:
    std::string text;
    // Font file relative to the assets folder.
    std::string font;
    // Font size in pixels.
    double size = 24;
    // 0xRRGGBB.
    std::uint32_t color = 0x000000;
    TextAlign align = TextAlign::Left;

    const char* kindName() const override { return "TextField"; }
};
