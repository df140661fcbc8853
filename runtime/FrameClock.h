#pragma once

// Turns the host's monotonic seconds into the game's seconds: the game's time stops while the app is
// suspended, and a stall longer than half a second counts as one frame, so that a hiccup does not
// carry the walls past the duck.
class FrameClock {
  public:
    explicit FrameClock(double frameRate) : frameSeconds_(1.0 / frameRate) {}

    // Game seconds at a frame seen at `hostSeconds`.
    double tick(double hostSeconds);
    // No time passes until the next tick after resume.
    void suspend() { suspended_ = true; }
    void resume() {
        suspended_ = false;
        fresh_ = true;
    }
    bool suspended() const { return suspended_; }
    double now() const { return game_; }

    // Longest step that counts as it is, seconds.
    static constexpr double maxStep = 0.5;

  private:
    double frameSeconds_;
    double game_ = 0;
    double lastHost_ = 0;
    bool fresh_ = true;
    bool suspended_ = false;
};
