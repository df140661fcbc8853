#pragma once

#include <functional>

// The platform's Math, with a seam through which a test feeds its own sequence of random numbers.
struct Math {
    // A random number from 0 up to, not including, 1.
    static double random();
    // The largest whole number not above `value` (towards minus infinity; -0 stays -0).
    static double floor(double value);
    // Makes random() return what `source` returns; an empty function restores the real generator.
    static void setRandomSource(std::function<double()> source);
};
