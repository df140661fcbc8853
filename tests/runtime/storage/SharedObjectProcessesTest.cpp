#include "runtime/storage/SharedObject.h"

#include "runtime/Runtime.h"
#include "runtime/storage/StoreRecord.h"
#include "tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

constexpr int writers = 4;
constexpr int flushesEach = 150;

// A record whose parts tell whether it is one writer's whole flush: a mix of two writes, or a cut one,
// has a padding of the wrong length or letter.
json recordOf(int writer, int flush) {
    const auto length = static_cast<std::size_t>(20000 * (writer + 1) + flush);
    return {{"writer", writer},
            {"flush", flush},
            {"padding", std::string(length, static_cast<char>('a' + writer))}};
}

// Empty when `text` holds one writer's whole record; else what is wrong with it.
std::string problemWith(const std::string& text) {
    const StoreRecord record = parseStoreRecord(text);
    if (record.problem) return "the file " + *record.problem;
    const json& data = record.data;
    if (!data.contains("writer") || !data.contains("flush") || !data.contains("padding"))
        return "a record without its parts";
    if (data != recordOf(data["writer"].get<int>(), data["flush"].get<int>())) return "a mixed record";
    return {};
}

// One program: opens the store and flushes a record many times; exits 0 when every flush worked.
[[noreturn]] void runWriter(const fs::path& folder, int writer) {
    Runtime runtime(RuntimeOptions{.storeFolder = folder});
    SharedObject* store = SharedObject::getLocal("quorvane");
    bool allWritten = true;
    for (int flush = 0; flush < flushesEach; ++flush) {
        store->data = recordOf(writer, flush);
        allWritten = store->flush() && allWritten;
    }
    // Not exit(): the child must not run the test program's own exit handlers.
    ::_exit(allWritten ? 0 : 1);
}

// Starts `count` programs, each running `run` with its number; a program ends within `run`.
std::vector<pid_t> startPrograms(int count, const std::function<void(int)>& run) {
    std::vector<pid_t> started;
    for (int number = 0; number < count; ++number) {
        const pid_t child = ::fork();
        if (child < 0) {
            ADD_FAILURE() << "cannot start another program";
            break;
        }
        if (child == 0) run(number);
        started.push_back(child);
    }
    return started;
}

// The names of the files in the folder.
std::vector<std::string> namesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename());
    return names;
}

// Waits for every program and expects each to have exited 0.
void expectAllSucceed(const std::vector<pid_t>& programs) {
    for (pid_t child : programs) {
        int status = 0;
        ::waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
            << "a program failed to save: status " << status;
    }
}

constexpr int raisers = 4;
constexpr int raisesEach = 100;

// One program, as the game: keeps its own best score, and at each of its game overs raises the best on
// disk to the larger of the two and counts the game in the record; exits 0 when every save worked.
[[noreturn]] void runRaiser(const fs::path& folder, int raiser) {
    Runtime runtime(RuntimeOptions{.storeFolder = folder});
    SharedObject* store = SharedObject::getLocal("quorvane");
    double best = 0;
    bool allSaved = true;
    for (int game = 0; game < raisesEach; ++game) {
        // Every program's scores interleave with the others', the largest of all comes from one of them.
        best = std::max(best, static_cast<double>(game * raisers + raiser));
        allSaved = store->update([&](json& data) {
            best = std::max(best, data.value("highCoin", 0.0));
            data["highCoin"] = best;
            data["games"] = data.value("games", 0) + 1;
        }) && allSaved;
    }
    ::_exit(allSaved ? 0 : 1);
}

} // namespace

TEST(SharedObjectProcesses, ProgramsRaisingTheBestAtOnceLoseNoGameAndEndWithTheLargest) {
    TemporaryFolder temporary;
    const fs::path folder = temporary.path() / "skimora";
    expectAllSucceed(startPrograms(raisers, [&](int raiser) { runRaiser(folder, raiser); }));

    const StoreRecord record = parseStoreRecord(readText(folder / "quorvane.json"));
    ASSERT_FALSE(record.problem) << *record.problem;
    // A save between another program's read and its write would have lost that program's count.
    EXPECT_EQ(record.data, json({{"highCoin", (raisesEach - 1) * raisers + raisers - 1},
                                 {"games", raisers * raisesEach}}));
    EXPECT_EQ(namesIn(folder), std::vector<std::string>{"quorvane.json"});
}

TEST(SharedObjectProcesses, ProgramsFlushingOneStoreAtOnceLeaveItAlwaysOneWholeRecord) {
    TemporaryFolder temporary;
    // Not made yet: the programs also race to make the folder.
    const fs::path folder = temporary.path() / "skimora";
    const fs::path file = folder / "quorvane.json";

    std::vector<pid_t> running = startPrograms(writers, [&](int writer) { runWriter(folder, writer); });

    std::vector<int> statuses;
    while (!running.empty()) {
        if (fs::exists(file)) {
            const std::string problem = problemWith(readText(file));
            EXPECT_EQ(problem, "") << "read while the programs write";
            if (!problem.empty()) break;
        }
        std::erase_if(running, [&](pid_t child) {
            int status = 0;
            if (::waitpid(child, &status, WNOHANG) != child) return false;
            statuses.push_back(status);
            return true;
        });
    }
    for (pid_t child : running) {
        int status = 0;
        ::waitpid(child, &status, 0);
        statuses.push_back(status);
    }
    for (int status : statuses) {
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
            << "a program failed to flush: status " << status;
    }

    EXPECT_EQ(problemWith(readText(file)), "");
    EXPECT_EQ(parseStoreRecord(readText(file)).data["flush"], flushesEach - 1); // some program's last write
    // No program found a damaged file to set aside, and none left a temporary file behind.
    EXPECT_EQ(namesIn(folder), std::vector<std::string>{"quorvane.json"});
}
