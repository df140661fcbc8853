#pragma once

#include <functional>

// Where random numbers come from: each call gives one from 0 up to, not including, 1.
using RandomSource = std::function<double()>;

// The default random source: one generator for the whole program, seeded by the system.
double systemRandom();

// The platform's Math.
struct Math {
    // A random number from 0 up to, not including, 1, from the running runtime's random source.
    static double random();
    // The largest whole number not above `value` (towards minus infinity; -0 stays -0).
    static double floor(double value);
};
