#include "runtime/storage/StoreRecord.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using nlohmann::json;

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
    };
    for (const auto& [what, text, reason] : cases) {
        SCOPED_TRACE(what);
        const StoreRecord record = parseStoreRecord(text);
        ASSERT_TRUE(record.problem.has_value());
        EXPECT_NE(record.problem->find(reason), std::string::npos) << *record.problem;
        EXPECT_EQ(record.data, json::object());
    }
}

} // namespace
