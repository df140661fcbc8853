#include "runtime/lang/NumberText.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace {

// The shortest digits that read back as `value` (positive, finite), and where the decimal point goes:
// value = 0.digits * 10^pointPosition.
struct ShortestDigits {
    std::string digits;
    int pointPosition = 0;
};

ShortestDigits shortestDigits(double value) {
    std::array<char, 64> buffer{};
    // Scientific form gives the digits and the exponent apart: "d.ddde+XX".
    auto [end, error] =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::scientific);
    (void)error; // 64 characters hold any double in scientific form
    std::string text(buffer.data(), end);
    auto exponentAt = text.find('e');
    ShortestDigits result;
    for (std::size_t i = 0; i < exponentAt; ++i) {
        if (text[i] != '.') result.digits += text[i];
    }
    result.pointPosition = std::atoi(text.c_str() + exponentAt + 1) + 1;
    return result;
}

std::string exponentText(int exponent) {
    return (exponent > 0 ? "e+" : "e-") + std::to_string(std::abs(exponent));
}

} // namespace

std::string numberToString(double value) {
    if (std::isnan(value)) return "NaN";
    if (value == 0) return "0"; // -0 included
    // Appended rather than `"-" + text`, which GCC 12 at -O2 wrongly takes for an overlapping copy.
    if (value < 0) return std::string("-").append(numberToString(-value));
    if (std::isinf(value)) return "Infinity";
    // Whole numbers below 2^53 (scores, names built from counters) are their integer's digits; this
    // skips the shortest-digits search that the game would otherwise pay for in every frame.
    if (value < 0x1p53 && value == std::floor(value)) {
        std::array<char, 20> buffer{};
        const auto end =
            std::to_chars(buffer.data(), buffer.data() + buffer.size(), static_cast<long long>(value)).ptr;
        return std::string(buffer.data(), end);
    }

    // Plain digits while the point sits within 21 places left or 6 places right of the digits.
    auto [digits, point] = shortestDigits(value);
    const int count = static_cast<int>(digits.size());
    if (count <= point && point <= 21) return digits + std::string(point - count, '0');
    if (0 < point && point <= 21) return digits.substr(0, point) + "." + digits.substr(point);
    if (-6 < point && point <= 0) return "0." + std::string(-point, '0') + digits;
    if (count == 1) return digits + exponentText(point - 1);
    return digits.substr(0, 1) + "." + digits.substr(1) + exponentText(point - 1);
}
