#include "runtime/storage/StoreRecord.h"

#include "runtime/storage/JsonNumbers.h"

#include <utility>
#include <vector>

namespace {

// Far deeper than any record a game keeps, and far shallower than what overflows the stack of the
// recursive walks that reading and saving a record make.
constexpr std::size_t maxNesting = 256;

// True when lists and records nest deeper than `limit` in `value`; walked without recursion, since the
// parser accepts any depth.
bool nestsDeeperThan(const nlohmann::json& value, std::size_t limit) {
    std::vector<std::pair<const nlohmann::json*, std::size_t>> pending{{&value, 1}};
    while (!pending.empty()) {
        const auto [current, depth] = pending.back();
        pending.pop_back();
        if (!current->is_structured()) continue;
        if (depth > limit) return true;
        for (const auto& element : *current)
            pending.emplace_back(&element, depth + 1);
    }
    return false;
}

} // namespace

StoreRecord parseStoreRecord(std::string_view text) {
    nlohmann::json parsed;
    try {
        parsed = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& error) {
        // Not only syntax: a number too large for a double is an out_of_range error.
        return {.problem = std::string("is not valid JSON (") + error.what() + ")"};
    }
    if (!parsed.is_object())
        return {.problem = std::string("holds a JSON ") + parsed.type_name() + " where a record belongs"};
    if (nestsDeeperThan(parsed, maxNesting))
        return {.problem = "is nested deeper than " + std::to_string(maxNesting) + " lists and records"};
    return {.data = untagNonFiniteNumbers(parsed), .problem = std::nullopt};
}
