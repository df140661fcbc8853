#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

// What the text of a save store file holds: its record, or why it holds none.
struct StoreRecord {
    // A JSON object, its tagged non-finite numbers turned back into numbers; empty when there is a problem.
    nlohmann::json data = nlohmann::json::object();
    // What makes the text unusable, worded to follow the file's name: "is not valid JSON (...)".
    std::optional<std::string> problem;
};

// Reads a store file's text (any bytes) into its record; never throws for bad text.
StoreRecord parseStoreRecord(std::string_view text);
