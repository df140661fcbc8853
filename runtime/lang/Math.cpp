#include "runtime/lang/Math.h"

#include <cmath>
#include <random>

namespace {

std::function<double()>& injectedSource() {
    static std::function<double()> source;
    return source;
}

double generatedRandom() {
    static std::mt19937_64 generator{std::random_device{}()};
    // 53 random bits scaled by 2^-53 fill every double in [0, 1) evenly and can never round up to 1,
    // which uniform_real_distribution does not promise.
    return static_cast<double>(generator() >> 11) * 0x1.0p-53;
}

} // namespace

double Math::random() {
    return injectedSource() ? injectedSource()() : generatedRandom();
}

double Math::floor(double value) {
    return std::floor(value);
}

void Math::setRandomSource(std::function<double()> source) {
    injectedSource() = std::move(source);
}
