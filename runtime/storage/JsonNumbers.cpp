/*
 * Converts a JSON tree on its way to and from disk. tagNonFiniteNumbers replaces NaN and
 * infinities with single-key tag objects and turns whole-valued doubles into integers, and
 * untagNonFiniteNumbers turns the tags back into numbers. Both rebuild the tree through
 * mapBottomUp, which converts children before their parent.
 */
#include "runtime/storage/JsonNumbers.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace {

const char* const tagKey = "$number";

// A copy of `value` with `convert` applied to every value in it, the contents of a list or record first.
template <typename Convert> nlohmann::json mapBottomUp(const nlohmann::json& value, Convert convert) {
    // Arrays are rebuilt but never passed to convert themselves; only objects and scalars are.
    if (value.is_array()) {
        auto result = nlohmann::json::array();
        for (const auto& element : value)
            result.push_back(mapBottomUp(element, convert));
        return result;
    }
    if (value.is_object()) {
        auto result = nlohmann::json::object();
        for (const auto& [key, element] : value.items())
            result[key] = mapBottomUp(element, convert);
        // An object is converted after its members, so a tag object built by the tagging pass is
        // seen as a whole by the untagging pass.
        return convert(result);
    }
    return convert(value);
}

} // namespace

nlohmann::json tagNonFiniteNumbers(const nlohmann::json& value) {
    return mapBottomUp(value, [](const nlohmann::json& leaf) -> nlohmann::json {
        if (!leaf.is_number_float()) return leaf;
        double number = leaf.get<double>();
        // Whole numbers are written as a player reads them ({"highCoin": 12}, not 12.0); -0 keeps its sign.
        constexpr double exactLimit = 9007199254740992.0; // 2^53
        // 12.0 becomes 12; 2^53 still fits an int64 exactly; 1e300 is whole but beyond the limit
        // and stays a double; -0.0 stays a double to keep its sign.
        if (std::isfinite(number) && number == std::floor(number) && std::fabs(number) <= exactLimit &&
            !(number == 0 && std::signbit(number))) {
            return static_cast<std::int64_t>(number);
        }
        if (std::isfinite(number)) return leaf;
        // NaN is tested first because NaN > 0 is false and would otherwise fall to "-Infinity".
        const char* text = std::isnan(number) ? "NaN" : number > 0 ? "Infinity" : "-Infinity";
        return {{tagKey, text}};
    });
}

nlohmann::json untagNonFiniteNumbers(const nlohmann::json& value) {
    return mapBottomUp(value, [](const nlohmann::json& leaf) -> nlohmann::json {
        // An object with other keys, more than one key or a non-string tag passes through
        // unchanged.
        if (!leaf.is_object() || leaf.size() != 1 || !leaf.contains(tagKey) || !leaf[tagKey].is_string()) {
            return leaf;
        }
        const auto& text = leaf[tagKey].get_ref<const std::string&>();
        constexpr double infinity = std::numeric_limits<double>::infinity();
        if (text == "NaN") return std::numeric_limits<double>::quiet_NaN();
        if (text == "Infinity") return infinity;
        if (text == "-Infinity") return -infinity;
        return leaf;
    });
}
