#include "runtime/tween/TweenEngine.h"

#include "runtime/display/DisplayObject.h"

#include <algorithm>

namespace {
// How many tweens ahead the update fetches a target: far enough to hide a memory access, near enough to
// stay in the cache.
constexpr std::size_t prefetchDistance = 8;
} // namespace

void TweenEngine::start(DisplayObject* target, double seconds, const TweenVars& vars) {
    killTweensOf(target);
    Tween tween{target,
                now_,
                seconds,
                vars.ease ? vars.ease : &Quad::easeOut,
                static_cast<std::uint32_t>(properties_.size()),
                0,
                false};
    const auto add = [&](const std::optional<double>& end, double DisplayObject::*field) {
        if (!end) return;
        properties_.push_back({field, target->*field, *end});
        ++tween.propertyCount;
    };
    add(vars.x, &DisplayObject::x);
    add(vars.y, &DisplayObject::y);
    add(vars.rotation, &DisplayObject::rotation);
    add(vars.alpha, &DisplayObject::alpha);
    add(vars.scaleX, &DisplayObject::scaleX);
    add(vars.scaleY, &DisplayObject::scaleY);
    tweens_.push_back(tween);
    completions_.push_back(vars.onComplete);
    ++running_[target];
}

void TweenEngine::killTweensOf(const DisplayObject* target) {
    const auto found = running_.find(target);
    if (found == running_.end() || found->second == 0) return;
    found->second = 0;
    for (Tween& tween : tweens_) {
        if (tween.target == target) tween.dead = true;
    }
    needsSweep_ = true;
    // During an update the dead are swept after it, never while it iterates.
    if (!updating_) sweep();
}

void TweenEngine::forget(const DisplayObject* target) {
    const auto found = running_.find(target);
    if (found != running_.end() && found->second > 0) --found->second;
}

void TweenEngine::sweep() {
    std::size_t keptTweens = 0;
    std::size_t keptProperties = 0;
    for (std::size_t i = 0; i < tweens_.size(); ++i) {
        Tween& tween = tweens_[i];
        if (tween.dead) continue;
        // Properties are stored in start order too, so they only ever move towards the front.
        std::copy_n(properties_.begin() + tween.firstProperty, tween.propertyCount,
                    properties_.begin() + static_cast<std::ptrdiff_t>(keptProperties));
        tween.firstProperty = static_cast<std::uint32_t>(keptProperties);
        keptProperties += tween.propertyCount;
        if (keptTweens != i) {
            tweens_[keptTweens] = tween;
            completions_[keptTweens] = std::move(completions_[i]);
        }
        ++keptTweens;
    }
    tweens_.resize(keptTweens);
    completions_.resize(keptTweens);
    properties_.resize(keptProperties);
    needsSweep_ = false;
}

void TweenEngine::advance(double now) {
    now_ = now;
    updating_ = true;
    // Tweens that a callback starts now join the list but wait for the next frame.
    const std::size_t running = tweens_.size();
    for (std::size_t i = 0; i < running; ++i) {
        // With many tweens the writes to their targets miss the cache; ask for a later target's line early.
        if (i + prefetchDistance < running) {
            const Tween& later = tweens_[i + prefetchDistance];
            if (!later.dead && later.propertyCount > 0)
                __builtin_prefetch(&(later.target->*properties_[later.firstProperty].field), 1);
        }
        Tween& tween = tweens_[i];
        if (tween.dead) continue;
        const Property* properties = properties_.data() + tween.firstProperty;
        const double elapsed = now - tween.startTime;
        if (elapsed < tween.duration - endSlack) {
            const double ratio = tween.ease(elapsed / tween.duration);
            for (int p = 0; p < tween.propertyCount; ++p) {
                const Property& property = properties[p];
                tween.target->*property.field = property.from + (property.to - property.from) * ratio;
            }
            continue;
        }
        for (int p = 0; p < tween.propertyCount; ++p)
            tween.target->*properties[p].field = properties[p].to;
        tween.dead = true;
        needsSweep_ = true;
        forget(tween.target);
        // Moved out first: the callback may start tweens and so move the lists.
        if (auto done = std::move(completions_[i])) done();
    }
    updating_ = false;
    if (needsSweep_) sweep();
}

std::size_t TweenEngine::count() const {
    std::size_t total = 0;
    for (const auto& [target, tweens] : running_)
        total += static_cast<std::size_t>(tweens);
    return total;
}

bool TweenEngine::isTweening(const DisplayObject* target) const {
    const auto found = running_.find(target);
    return found != running_.end() && found->second > 0;
}
