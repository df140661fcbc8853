#pragma once

#include "host/app/FramePacer.h"
#include "host/app/FrameTimes.h"
#include "host/app/HostClock.h"
#include "host/window/Input.h"

#include "runtime/FrameClock.h"

#include <SDL.h>

#include <functional>
#include <optional>

class Renderer;
class Runtime;
class Window;

// The program's loop: takes the window's events, and at the movie's frame rate runs a frame of the
// runtime, draws it and shows it. While the window is minimised or hidden the app is suspended: no
// frames run and the game's clock stands still.
class FrameLoop {
  public:
    FrameLoop(Runtime& runtime, Window& window, Renderer& renderer, HostClock clock);

    // Runs until the window is closed, or until `frameLimit` frames were drawn when it is above 0.
    void run(int frameLimit = 0);
    // One turn of the loop: every waiting event, then a frame when one is due, else a wait until it is
    // due. False once the window was closed.
    bool step();

    // Frames drawn so far.
    int frames() const { return frames_; }
    bool suspended() const { return gameClock_.suspended(); }
    // The game's seconds at the last frame.
    double gameTime() const { return gameClock_.now(); }

    // Work that must not hold up a frame (opening the sound device, making art ready before it shows):
    // done after each frame, at the first turn of the loop that has time to spare before the next, and
    // given the seconds to spare; after a run of frames that left none, once with 0 seconds. Never before
    // the first frame is shown.
    void setIdleWork(std::function<void(double seconds)> work) { idleWork_ = std::move(work); }

    // Keeps how long each frame took to run, draw and present.
    void recordFrameTimes() { times_.emplace(); }
    // Those times; null unless recordFrameTimes was called.
    const FrameTimes* frameTimes() const { return times_ ? &*times_ : nullptr; }

  private:
    void handle(const SDL_Event& event);
    void frame(double now);

    Runtime& runtime_;
    Window& window_;
    Renderer& renderer_;
    HostClock clock_;
    Input input_;
    FrameClock gameClock_;
    FramePacer pacer_;
    bool closed_ = false;
    int frames_ = 0;
    std::function<void(double seconds)> idleWork_;
    bool idleSinceFrame_ = false;
    // Frames since the idle work last ran, and how many without time to spare it waits for at most.
    int framesSinceIdle_ = 0;
    static constexpr int starvedFrames = 10;
    std::optional<FrameTimes> times_;
};
