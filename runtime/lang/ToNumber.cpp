/*
 * Converts a JSON value to a double the way the platform reads values as numbers. Text is trimmed,
 * empty text gives 0 and a 0x prefix goes to hexValue; otherwise one sign is stripped before
 * Infinity or an unsigned decimal is read. Each reader checks the whole text against its grammar,
 * so any stray character gives NaN and std::from_chars only does the arithmetic.
 */
#include "runtime/lang/ToNumber.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <limits>
#include <string_view>

namespace {

constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();
constexpr double infinity = std::numeric_limits<double>::infinity();

// The white space the platform trims, in UTF-8: tab, line ends, space and the Unicode spaces
// (no-break, Ogham, en quad to hair, line and paragraph separators, narrow, medium, ideographic, BOM).
constexpr std::array<std::string_view, 25> whiteSpace = {
    "\t",           "\n",           "\v",           "\f",           "\r",           " ",
    "\xC2\xA0",     "\xE1\x9A\x80", "\xE2\x80\x80", "\xE2\x80\x81", "\xE2\x80\x82", "\xE2\x80\x83",
    "\xE2\x80\x84", "\xE2\x80\x85", "\xE2\x80\x86", "\xE2\x80\x87", "\xE2\x80\x88", "\xE2\x80\x89",
    "\xE2\x80\x8A", "\xE2\x80\xA8", "\xE2\x80\xA9", "\xE2\x80\xAF", "\xE2\x81\x9F", "\xE3\x80\x80",
    "\xEF\xBB\xBF",
};

// Strips any mix of the listed spaces from both ends, repeating until a pass removes nothing. Each
// space is matched as its whole UTF-8 sequence, so a tab followed by a no-break space before a
// digit is removed entirely without splitting a character.
std::string_view trimmed(std::string_view text) {
    bool trimmedSome = true;
    while (trimmedSome) {
        trimmedSome = false;
        for (auto space : whiteSpace) {
            if (text.starts_with(space)) {
                text.remove_prefix(space.size());
                trimmedSome = true;
            }
            if (text.ends_with(space)) {
                text.remove_suffix(space.size());
                trimmedSome = true;
            }
        }
    }
    return text;
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

bool isHexDigit(char c) {
    return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// Moves `text` past its leading ASCII digits and returns them; the view is empty when the text
// does not start with a digit.
std::string_view takeDigits(std::string_view& text) {
    std::size_t count = 0;
    while (count < text.size() && isDigit(text[count]))
        ++count;
    auto digits = text.substr(0, count);
    text.remove_prefix(count);
    return digits;
}

// "0x1A": hex digits only, no sign and no fraction.
double hexValue(std::string_view digits) {
    // "0x" with nothing after it is NaN, not 0.
    if (digits.empty()) return notANumber;
    for (char c : digits) {
        if (!isHexDigit(c)) return notANumber;
    }
    double value = 0;
    auto [end, error] =
        std::from_chars(digits.data(), digits.data() + digits.size(), value, std::chars_format::hex);
    // Too many hex digits for a double are read as infinity.
    if (error == std::errc::result_out_of_range) return infinity;
    return end == digits.data() + digits.size() ? value : notANumber;
}

// Where the decimal point sits relative to the first significant digit: > 0 for a magnitude of at
// least 1. Only asked for numbers beyond the range of a double, so a rough sum is enough.
long long magnitude(std::string_view whole, std::string_view fraction, std::string_view exponent) {
    long long position = 0;
    // Example: "0.001e-400" has no non-zero whole digit and its first non-zero fraction digit at
    // index 2, so position is -2 and the result is -402, which the caller reads as 0.
    auto firstWhole = whole.find_first_not_of('0');
    auto firstFraction = fraction.find_first_not_of('0');
    if (firstWhole != std::string_view::npos) {
        position = static_cast<long long>(whole.size() - firstWhole);
    } else if (firstFraction != std::string_view::npos) {
        position = -static_cast<long long>(firstFraction);
    } else {
        return 0; // zero, whatever its exponent
    }
    bool negative = !exponent.empty() && exponent.front() == '-';
    if (!exponent.empty() && (exponent.front() == '-' || exponent.front() == '+')) exponent.remove_prefix(1);
    long long shift = 0;
    for (char c : exponent) {
        // The cap also keeps a long run of exponent digits from overflowing long long.
        shift = std::min(shift * 10 + (c - '0'), 1'000'000'000LL); // far past any double's reach
    }
    return position + (negative ? -shift : shift);
}

// "12", "12.", ".5", "1.5e-3": digits with an optional point and exponent, no sign.
double unsignedDecimalValue(std::string_view text) {
    auto rest = text;
    auto whole = takeDigits(rest);
    std::string_view fraction;
    if (rest.starts_with('.')) {
        rest.remove_prefix(1);
        fraction = takeDigits(rest);
    }
    // Rejects a lone point, and text such as "e5" that has no mantissa digits.
    if (whole.empty() && fraction.empty()) return notANumber;
    std::string_view exponent;
    if (rest.starts_with('e') || rest.starts_with('E')) {
        rest.remove_prefix(1);
        auto exponentStart = rest;
        if (rest.starts_with('+') || rest.starts_with('-')) rest.remove_prefix(1);
        // An exponent needs at least one digit: "1e" and "1e+" are NaN.
        if (takeDigits(rest).empty()) return notANumber;
        exponent = exponentStart.substr(0, exponentStart.size() - rest.size());
    }
    if (!rest.empty()) return notANumber;

    double value = 0;
    // from_chars would accept "inf" or "nan", but it only sees the forms already checked above.
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Example: "1e400" has magnitude 401 and gives infinity; "1e-400" has magnitude -399 and gives
    // 0.
    if (error == std::errc::result_out_of_range)
        return magnitude(whole, fraction, exponent) > 0 ? infinity : 0.0;
    return end == text.data() + text.size() ? value : notANumber;
}

double textValue(std::string_view text) {
    text = trimmed(text);
    if (text.empty()) return 0;
    // Hex is tested before the sign, so "-0x10" falls through to the decimal reader and is NaN.
    if (text.starts_with("0x") || text.starts_with("0X")) return hexValue(text.substr(2));
    bool negative = text.starts_with('-');
    if (negative || text.starts_with('+')) text.remove_prefix(1);
    // Only the exact word "Infinity" is taken; "inf" and "infinity" reach the decimal reader and
    // are NaN.
    double value = text == "Infinity" ? infinity : unsignedDecimalValue(text);
    // A negative underflow such as "-1e-400" becomes -0.
    return negative ? -value : value;
}

} // namespace

double toNumber(const nlohmann::json& value) {
    switch (value.type()) {
    case nlohmann::json::value_t::number_integer:
    case nlohmann::json::value_t::number_unsigned:
    case nlohmann::json::value_t::number_float:
        return value.get<double>();
    case nlohmann::json::value_t::null:
        return 0;
    case nlohmann::json::value_t::boolean:
        return value.get<bool>() ? 1 : 0;
    case nlohmann::json::value_t::string:
        return textValue(value.get_ref<const std::string&>());
    default:
        return notANumber;
    }
}
