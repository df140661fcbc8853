#pragma once

#include "runtime/tween/Ease.h"

#include <functional>
#include <optional>

// What a tween moves and how. Each given property goes from the value it holds when the tween
// starts to the value given here.
struct TweenVars {
    // Stage pixels in the parent's coordinates.
    std::optional<double> x{};
    std::optional<double> y{};
    // Degrees.
    std::optional<double> rotation{};
    // 0 to 1.
    std::optional<double> alpha{};
    std::optional<double> scaleX{};
    std::optional<double> scaleY{};
    // Quad::easeOut when not given.
    Ease ease = nullptr;
    // Called with no argument after the last update has written the end values.
    std::function<void()> onComplete{};
};
