#pragma once

#include <nlohmann/json.hpp>

// JSON has no NaN or infinities, so a saved record writes them as tagged objects: {"$number": "NaN"},
// {"$number": "Infinity"}, {"$number": "-Infinity"}.

// `value` with every NaN and infinity, at any depth, replaced by its tagged object, and whole numbers
// written without a fraction.
nlohmann::json tagNonFiniteNumbers(const nlohmann::json& value);

// `value` with every tagged object, at any depth, turned back into its number.
nlohmann::json untagNonFiniteNumbers(const nlohmann::json& value);
