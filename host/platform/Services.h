#pragma once

#include "host/platform/XdgOpener.h"
#include "runtime/share/WebShareSheet.h"

// The platform services the desktop gives the game: the compose sheet, which opens the service's web share
// page in the browser. Made before the runtime that uses them, and outlives it.
class Services {
  public:
    Services() = default;
    Services(const Services&) = delete;
    Services& operator=(const Services&) = delete;

    // The compose sheet, for the runtime's options.
    ShareSheet* shareSheet() { return &sheet_; }
    // Reaps the browser openers of shares that have finished; without waiting, so between frames.
    void reapFinishedShares() { opener_.reapFinishedChildren(); }

  private:
    XdgOpener opener_;
    WebShareSheet sheet_{opener_};
};
