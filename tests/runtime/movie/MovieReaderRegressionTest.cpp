#include "runtime/movie/MovieError.h"
#include "runtime/movie/MovieReader.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// `count` symbols S0, S1... each holding `fanOut` instances of the next, and a root holding S0.
std::string symbolsHoldingEachOther(int count, int fanOut) {
    std::string symbols;
    for (int i = 0; i < count; ++i) {
        std::string children;
        for (int n = 0; i + 1 < count && n < fanOut; ++n)
            children += std::string(n ? "," : "") + R"({"symbol": "S)" + std::to_string(i + 1) + "\"}";
        symbols += std::string(i ? "," : "") + "\"S" + std::to_string(i) +
                   R"(": {"kind": "clip", "children": [)" + children + "]}";
    }
    return R"({"stage": {"width": 640, "height": 960, "frameRate": 60}, "symbols": {)" + symbols +
           R"(}, "root": {"kind": "clip", "class": "Test.Root", "children": [{"symbol": "S0"}]}})";
}

// Movies that once escaped the reader as another exception, a hang or a crash; each must be refused
// with a MovieError that names the file and says what is wrong.
TEST(MovieReaderRegression, HostileMoviesAreRefusedWithAClearError) {
    struct Case {
        const char* what;
        std::string movie;
        const char* message;
    };
    const Case cases[] = {
        {"a number too large for a double",
         R"({"stage": {"width": 640, "height": 960, "frameRate": 1e400}, "root": {"kind": "clip"}})",
         "not valid JSON"},
        // Eight to the eleventh objects from two kilobytes: the reader ran out of memory.
        {"symbols holding eight of each other twelve deep", symbolsHoldingEachOther(12, 8),
         "more than 10000 display objects"},
    };
    ClassRegistry classes;
    classes.add("Test.Root", {[] { return std::make_unique<MovieClip>(); }, {}});
    for (const auto& [what, movie, message] : cases) {
        SCOPED_TRACE(what);
        MovieReader reader("no-assets-needed", classes);
        try {
            reader.parse(movie, "hostile.json");
            ADD_FAILURE() << "the movie was read";
        } catch (const MovieError& error) {
            const std::string text = error.what();
            EXPECT_EQ(text.rfind("hostile.json: ", 0), 0u) << text;
            EXPECT_NE(text.find(message), std::string::npos) << text;
        }
    }
}

} // namespace
