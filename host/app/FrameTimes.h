#pragma once

#include <cstddef>
#include <vector>

// How long each frame took to run, draw and present, kept when asked for (SKIMORA_FRAME_TIMES=1) to find
// the typical frame and the hitches.
class FrameTimes {
  public:
    // A frame (numbered from 1) and its time, seconds.
    struct Frame {
        int number = 0;
        double seconds = 0;
    };

    // Room for that many frames before the list has to grow.
    explicit FrameTimes(std::size_t expected = 36000) { seconds_.reserve(expected); }

    // The next frame took that many seconds.
    void add(double seconds) { seconds_.push_back(seconds); }
    int count() const { return static_cast<int>(seconds_.size()); }

    // The median frame, seconds; 0 before any.
    double median() const;
    // The longest frames after the first (which draws the first art as the program starts), longest
    // first, at most `count` of them.
    std::vector<Frame> longest(std::size_t count) const;

  private:
    std::vector<double> seconds_;
};
