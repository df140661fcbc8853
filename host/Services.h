#pragma once

#include "host/XdgOpener.h"
#include "runtime/share/WebShareSheet.h"

// The platform services the desktop gives the game: the compose sheet, which opens the service's web share
// page in the browser. Made once before the main movie loads.
class Services {
  public:
    Services();
    Services(const Services&) = delete;
    Services& operator=(const Services&) = delete;
    ~Services();

    // Reaps the browser openers of shares that have finished; without waiting, so between frames.
    void reapFinishedShares() { opener_.reapFinishedChildren(); }

  private:
    XdgOpener opener_;
    WebShareSheet sheet_{opener_};
};
