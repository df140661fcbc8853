#include "runtime/storage/StoreRecord.h"

#include "runtime/storage/JsonNumbers.h"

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
    return {.data = untagNonFiniteNumbers(parsed), .problem = std::nullopt};
}
