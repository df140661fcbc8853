#pragma once

// Decides when frames start so that they come at the movie's frame rate whatever the display's refresh
// rate. Frames are due on a fixed schedule; a loop that fell more than a frame behind starts a new
// schedule instead of running the missed frames back to back.
class FramePacer {
  public:
    // Frames per second.
    explicit FramePacer(double frameRate) : period_(1.0 / frameRate) {}

    // Seconds from `now` until the next frame is due; 0 when it is due already.
    double untilNextFrame(double now) const;
    // A frame started at `now` (seconds).
    void frameStarted(double now);
    // The next frame is due at once, as after the app comes back from being suspended.
    void restart() { started_ = false; }

    // Seconds between frames.
    double period() const { return period_; }

  private:
    double period_;
    double next_ = 0;
    bool started_ = false;
};
