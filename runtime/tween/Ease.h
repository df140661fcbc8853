#pragma once

// Maps the share of a tween's time that has passed (0 to 1) to the share of the way covered.
using Ease = double (*)(double);

struct Linear {
    static double easeNone(double t);
};

// The back equations: they overshoot by 1.70158 (times 1.525 on each half of easeInOut).
struct Back {
    static double easeIn(double t);
    static double easeOut(double t);
    static double easeInOut(double t);
};

struct Expo {
    static double easeIn(double t);
};

struct Quad {
    static double easeOut(double t);
};
