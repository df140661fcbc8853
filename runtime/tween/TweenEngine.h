#pragma once

#include "runtime/tween/TweenVars.h"

#include <cstddef>
#include <functional>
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

  private:
    struct Property {
        double DisplayObject::*field;
        double from;
        double to;
    };
    struct Tween {
        DisplayObject* target;
        double startTime;
        double duration;
        Ease ease;
        Property properties[6];
        int propertyCount;
        std::function<void()> onComplete;
        bool dead;
    };

    void render(Tween& tween, double ratio) const;

    std::vector<Tween> tweens_;
    double now_ = 0;
    bool updating_ = false;
};
