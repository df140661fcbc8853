#include "runtime/lang/Math.h"

#include "runtime/Runtime.h"

#include <cmath>
#include <random>

double systemRandom() {
    static std::mt19937_64 generator{std::random_device{}()};
    // 53 random bits scaled by 2^-53 fill every double in [0, 1) evenly and can never round up to 1,
    // which uniform_real_distribution does not promise.
    return static_cast<double>(generator() >> 11) * 0x1.0p-53;
}

double Math::random() {
    return Runtime::current().options().random();
}

double Math::floor(double value) {
    return std::floor(value);
}
