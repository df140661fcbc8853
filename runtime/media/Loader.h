#pragma once

#include "runtime/media/LoaderInfo.h"
#include "runtime/media/URLRequest.h"

#include <memory>

// Loads a PNG picture of the app in the background.
class Loader {
  public:
    Loader();
    // Starts decoding the file and returns at once; contentLoaderInfo dispatches Event::COMPLETE at the
    // start of a later frame. A missing or unreadable file only logs a warning.
    void load(const URLRequest& request);
    LoaderInfo* contentLoaderInfo() const { return info_.get(); }

  private:
    // Shared with the background job, which must not outlive a Loader that was destroyed.
    std::shared_ptr<LoaderInfo> info_;
};
