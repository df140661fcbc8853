#pragma once

#include "runtime/tween/Ease.h"

#include <functional>
#include <optional>

// What a tween moves and how. Each given property goes from the value it holds when the tween
// starts to the value given here.
struct TweenVars {
    // Stage pixels in the parent's coordinates.
    std::optional<double> x = std::nullopt;
    std::optional<double> y = std::nullopt;
    // Degrees.
    std::optional<double> rotation = std::nullopt;
    // 0 to 1.
    std::optional<double> alpha = std::nullopt;
    std::optional<double> scaleX = std::nullopt;
    std::optional<double> scaleY = std::nullopt;
    // Quad::easeOut when not given.
    Ease ease = nullptr;
    // Called with no argument after the last update has written the end values.
    std::function<void()> onComplete = nullptr;
};
