#pragma once

#include "runtime/tween/TweenVars.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

class DisplayObject;

// Runs tweens: once per frame, in the order they were started, over real seconds.
class TweenEngine {
  public:
    // Starts a tween now, stopping every other running tween of the same target.
    void start(DisplayObject* target, double seconds, const TweenVars& vars);
    // Stops every running tween of the target; none of them completes.
    void killTweensOf(const DisplayObject* target);
    // Moves every running tween to `now` (seconds); completions run in the order the tweens started.
    void advance(double now);
    // Sets the time that tweens started from now on count from, without updating any.
    void setTime(double now) { now_ = now; }
    double time() const { return now_; }
    // Running tweens.
    std::size_t count() const;
    bool isTweening(const DisplayObject* target) const;

    // Seconds short of its duration at which a tween already ends: frame times summed by a clock fall a
    // hair short of a whole number of frames, and without it a 0.2 s tween at 60 frames a second would
    // end in its 13th frame instead of its 12th.
    static constexpr double endSlack = 1e-6;

  private:
    struct Property {
        double DisplayObject::*field;
        double from;
        double to;
    };
    // Only what every update reads, kept small so that many tweens stay in the cache; the properties live
    // in properties_ and the completion in completions_ at the same index.
    struct Tween {
        DisplayObject* target;
        double startTime;
        double duration;
        Ease ease;
        std::uint32_t firstProperty;
        std::uint8_t propertyCount;
        bool dead;
    };

    // The target has one tween fewer running.
    void forget(const DisplayObject* target);
    // Drops dead tweens with their properties and completions, keeping the start order.
    void sweep();

    std::vector<Tween> tweens_;
    std::vector<Property> properties_;
    std::vector<std::function<void()>> completions_;
    // Running tweens per target, so that starting a tween of an untweened target scans nothing. A target
    // keeps its entry at zero: erasing it and adding it again allocated at every leg of the wall cycle.
    std::unordered_map<const DisplayObject*, int> running_;
    double now_ = 0;
    bool updating_ = false;
    bool needsSweep_ = false;
};
