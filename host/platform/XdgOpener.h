#pragma once

#include "runtime/share/UrlOpener.h"

#include <string>
#include <sys/types.h>
#include <vector>

// Opens web addresses with the desktop's xdg-open, found on PATH, without a shell and without waiting
// for the browser.
class XdgOpener : public UrlOpener {
  public:
    XdgOpener() = default;
    XdgOpener(const XdgOpener&) = delete;
    XdgOpener& operator=(const XdgOpener&) = delete;
    ~XdgOpener() override;

    // Whether an executable file named xdg-open is on PATH now. The first time there is none, one
    // warning says so: without it a share does nothing.
    bool available() const override;
    // Starts xdg-open with `url` as its one argument and returns at once; false when xdg-open is missing
    // (said once, by available) or cannot start (a warning). An xdg-open that later fails is a warning
    // when it is reaped.
    bool open(const std::string& url) override;
    // Reaps the xdg-opens that have exited, without waiting for those still running; the program calls it
    // between frames, so that none stays a zombie.
    void reapFinishedChildren();
    // Blocks until every xdg-open started so far has exited, and reaps them. For tests.
    void waitForChildrenForTests();

  private:
    struct Child {
        pid_t pid;
        std::string url;
    };
    // Children that have not been reaped yet; each one left unreaped would stay a zombie.
    std::vector<Child> children_;
    mutable bool saidMissing_ = false;
};
