#pragma once

#include "game/MainTimeline.h"
#include "runtime/Runtime.h"

#include <filesystem>
#include <functional>

// The real game from its start-up to play: Play pressed, the instructions tapped away, the walls coming
// in and the duck falling, then a first pass of the wall cycle (the tweening kit makes its record of each
// row once per run, when the row's first leg starts). The duck is put where no wall or floor reaches it,
// so the frames that follow score, flap and hit nothing. The save store lives in a folder of its own.
class PlayingGame {
  public:
    // Seconds a frame.
    static constexpr double frameSeconds = 1.0 / 60;

    // `eachFrame`, when given, runs after every frame of the way to play, as a host would draw them.
    explicit PlayingGame(const std::function<void()>& eachFrame = {});
    PlayingGame(const PlayingGame&) = delete;
    PlayingGame& operator=(const PlayingGame&) = delete;
    ~PlayingGame();

    // Runs the runtime one frame on.
    void frame();
    // Holds the duck still at a height it keeps from frame to frame: gravity and the move, never a fall.
    void hover();

    MainTimeline& game() { return *game_; }
    Runtime& runtime() { return runtime_; }
    static std::filesystem::path assets();

  private:
    void press(double x, double y, const std::function<void()>& eachFrame);

    std::filesystem::path storeFolder_;
    Runtime runtime_;
    MainTimeline* game_ = nullptr;
    double now_ = 0;
};
