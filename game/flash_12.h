#pragma once

#include "runtime/display/MovieClip.h"

// The impact flash's clip: it rests on its first frame until something plays it.
class flash_12 : public MovieClip {
  public:
    flash_12() {
        addFrameScript(0, [this] { frame1(); });
    }

    void frame1() { stop(); }
};
