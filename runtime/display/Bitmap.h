/*
 * A display object whose box takes the size of the picture it shows, so bounds and hit tests
 * follow the picture.
 */
#pragma once

#include "runtime/display/BitmapData.h"
#include "runtime/display/DisplayObject.h"

#include <memory>

// A display object that shows a picture.
class Bitmap : public DisplayObject {
  public:
    explicit Bitmap(std::shared_ptr<BitmapData> data) : bitmapData(std::move(data)) {
        // With null data the box stays unset, and the bitmap adds nothing to bounds; a 32 by 16
        // picture gives the box 0, 0, 32, 16.
        if (bitmapData) box = Rectangle{0, 0, double(bitmapData->width), double(bitmapData->height)};
    }
    std::shared_ptr<BitmapData> bitmapData;
    const char* kindName() const override { return "Bitmap"; }
};
