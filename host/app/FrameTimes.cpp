/*
 * Summarises the recorded frame times: the median by selection on a copy, and the slowest frames
 * after the first, each numbered from 1.
 */
#include "host/app/FrameTimes.h"

#include <algorithm>

double FrameTimes::median() const {
    if (seconds_.empty()) return 0;
    std::vector<double> sorted = seconds_;
    // With an even count this is the upper middle: four frames give index 2, the third smallest.
    const auto middle = sorted.begin() + static_cast<std::ptrdiff_t>(sorted.size() / 2);
    std::nth_element(sorted.begin(), middle, sorted.end());
    return *middle;
}

std::vector<FrameTimes::Frame> FrameTimes::longest(std::size_t count) const {
    std::vector<Frame> frames;
    // Starts at 1 to skip the first frame; seconds_[1] is frame number 2.
    for (std::size_t i = 1; i < seconds_.size(); ++i)
        frames.push_back({static_cast<int>(i) + 1, seconds_[i]});
    const std::size_t kept = std::min(count, frames.size());
    std::partial_sort(frames.begin(), frames.begin() + static_cast<std::ptrdiff_t>(kept), frames.end(),
                      [](const Frame& a, const Frame& b) { return a.seconds > b.seconds; });
    frames.resize(kept);
    return frames;
}
