#pragma once

#include <string>

// A number as the platform writes it: "12", "0.1", "NaN", "-Infinity", "1e+21"; the shortest text that
// reads back as the same double.
std::string numberToString(double value);
