#pragma once

#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/display/StageOrientation.h"

#include <cstdint>
#include <string>

// The top of the display list: the screen area the movie is drawn on.
class Stage : public DisplayObjectContainer {
  public:
    // Stage pixels.
    double stageWidth = 640;
    double stageHeight = 960;
    // Frames per second.
    double frameRate = 60;
    // Background, 0xRRGGBB.
    std::uint32_t color = 0xffffff;

    const std::string& orientation() const { return orientation_; }
    // The orientation the device stands in when the app starts; not a request.
    void startIn(const std::string& orientation) { orientation_ = orientation; }
    // Turns the stage at once; no event is sent.
    void setOrientation(const std::string& orientation);
    // How many times setOrientation was called; lets the platform (and tests) see requests.
    int orientationRequests() const { return orientationRequests_; }

    // The device turned: sends the cancelable ORIENTATION_CHANGING, then takes the orientation unless a
    // listener prevented it.
    void deviceTurned(const std::string& afterOrientation);

    const char* kindName() const override { return "Stage"; }

  private:
    std::string orientation_ = StageOrientation::DEFAULT;
    int orientationRequests_ = 0;
};
