#include "runtime/storage/StoreRecord.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using nlohmann::json;

// A record holding `open` `depth` times, a 1, then `close` as often: `{"a": [[[1]]]}` for "[", 3, "]".
std::string nested(const std::string& open, int depth, const std::string& close) {
    std::string text = R"({"a": )";
    for (int i = 0; i < depth; ++i)
        text += open;
    text += "1";
    for (int i = 0; i < depth; ++i)
        text += close;
    return text + "}";
}

// Store files that once escaped the reader as an exception or a crash; each must be a plain refusal.
TEST(StoreRecord, DamagedTextIsRefusedWithAReason) {
    struct Case {
        const char* what;
        std::string text;
        const char* reason;
    };
    const Case cases[] = {
        {"a number too large for a double", R"({"highCoin": 1e400})", "is not valid JSON"},
        {"a negative one too", R"({"highCoin": [-1e400]})", "is not valid JSON"},
        {"lists nested 100,000 deep", nested("[", 100000, "]"), "nested deeper"},
        {"records nested 100,000 deep", nested(R"({"a":)", 100000, "}"), "nested deeper"},
    };
    for (const auto& [what, text, reason] : cases) {
        SCOPED_TRACE(what);
        const StoreRecord record = parseStoreRecord(text);
        ASSERT_TRUE(record.problem.has_value());
        EXPECT_NE(record.problem->find(reason), std::string::npos) << *record.problem;
        EXPECT_EQ(record.data, json::object());
    }
}

TEST(StoreRecord, RecordsNestedAsDeepAsDataCanSensiblyBeAreRead) {
    const StoreRecord record = parseStoreRecord(nested("[", 200, "]"));
    EXPECT_FALSE(record.problem.has_value()) << *record.problem;
}

} // namespace
