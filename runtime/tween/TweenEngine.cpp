#include "runtime/tween/TweenEngine.h"

#include "runtime/display/DisplayObject.h"

#include <algorithm>

void TweenEngine::start(DisplayObject* target, double seconds, const TweenVars& vars) {
    killTweensOf(target);
    Tween tween{target, now_, seconds, vars.ease ? vars.ease : &Quad::easeOut, {}, 0, vars.onComplete, false};
    const auto add = [&](const std::optional<double>& end, double DisplayObject::*field) {
        if (end) tween.properties[tween.propertyCount++] = {field, target->*field, *end};
    };
    add(vars.x, &DisplayObject::x);
    add(vars.y, &DisplayObject::y);
    add(vars.rotation, &DisplayObject::rotation);
    add(vars.alpha, &DisplayObject::alpha);
    add(vars.scaleX, &DisplayObject::scaleX);
    add(vars.scaleY, &DisplayObject::scaleY);
    tweens_.push_back(std::move(tween));
}

void TweenEngine::killTweensOf(const DisplayObject* target) {
    for (Tween& tween : tweens_) {
        if (tween.target == target) tween.dead = true;
    }
    // During an update the dead are swept after it, never while it iterates.
    if (!updating_) std::erase_if(tweens_, [](const Tween& tween) { return tween.dead; });
}

void TweenEngine::render(Tween& tween, double ratio) const {
    for (int i = 0; i < tween.propertyCount; ++i) {
        const Property& p = tween.properties[i];
        tween.target->*p.field = p.from + (p.to - p.from) * ratio;
    }
}

void TweenEngine::advance(double now) {
    now_ = now;
    updating_ = true;
    // Tweens that a callback starts now join the list but wait for the next frame.
    const std::size_t running = tweens_.size();
    for (std::size_t i = 0; i < running; ++i) {
        if (tweens_[i].dead) continue;
        Tween& tween = tweens_[i];
        const double elapsed = now - tween.startTime;
        if (tween.duration > 0 && elapsed < tween.duration) {
            render(tween, tween.ease(elapsed / tween.duration));
            continue;
        }
        for (int p = 0; p < tween.propertyCount; ++p) {
            tween.target->*tween.properties[p].field = tween.properties[p].to;
        }
        tween.dead = true;
        // Moved out first: the callback may start tweens and so move the list.
        if (auto done = std::move(tween.onComplete)) done();
    }
    updating_ = false;
    std::erase_if(tweens_, [](const Tween& tween) { return tween.dead; });
}

std::size_t TweenEngine::count() const {
    return static_cast<std::size_t>(
        std::count_if(tweens_.begin(), tweens_.end(), [](const Tween& t) { return !t.dead; }));
}

bool TweenEngine::isTweening(const DisplayObject* target) const {
    return std::any_of(tweens_.begin(), tweens_.end(),
                       [&](const Tween& t) { return !t.dead && t.target == target; });
}
