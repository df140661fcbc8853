#pragma once

#include <nlohmann/json.hpp>

// A stored value as the platform reads it as a number: null 0, true 1, false 0, numeric text
// ("7", " -3.5 ", "1e3", "0x1A", "Infinity", "" 0); anything else NaN, lists and records included.
double toNumber(const nlohmann::json& value);
