/*
 * Tests SharedObject, a named JSON record kept as a file in a runtime's store folder. It covers
 * loading, flushing and updating, and setting aside damaged or odd files. It also covers refusing
 * unsafe names and data that cannot be saved, and choosing the default folder from the
 * environment. The fixture builds a Runtime whose stores live in a "saves" folder under a
 * temporary folder, and whose warnings go into a vector so each test can count them. reopen starts
 * a second Runtime to read what a fresh run of the program would find. Tests that need another
 * folder make their own Runtime, and rely on getLocal using the runtime made most recently.
 */
#include "runtime/storage/SharedObject.h"

#include "tests/support/OddFiles.h"
#include "tests/support/TemporaryFolder.h"
#include "tests/support/WarningRecorder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <functional>
#include <limits>
#include <optional>
#include <pwd.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Non-finite doubles, which plain JSON has no literal for; the tests check that they still survive
// a flush and a reload.
constexpr double infinity = std::numeric_limits<double>::infinity();
constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();

// Members are built in declaration order, so `temporary` exists before `runtime` calls folder(),
// and `warnings` exists before recordInto is given it.
class SharedObjectTest : public testing::Test {
  protected:
    // Nothing makes this folder up front; the first flush does, as the first test checks.
    fs::path folder() const { return temporary.path() / "saves"; }

    // A runtime's options with its stores in `storeFolder` and its warnings kept by this test.
    RuntimeOptions storesIn(const fs::path& storeFolder) {
        return {.storeFolder = storeFolder, .warning = recordInto(warnings)};
    }

    // The store as the next run of the program finds it on disk: opened in a runtime of its own, which
    // runs until the next reopen or the end of the test.
    SharedObject* reopen(const std::string& name) {
        // The previous next run is destroyed before the new one is built, so at most one extra
        // Runtime lives at a time. getLocal then reads the file afresh instead of handing back the
        // object the earlier reopen loaded.
        nextRun.reset();
        nextRun.emplace(storesIn(folder()));
        return SharedObject::getLocal(name);
    }

    // Every file in the stores' folder, by name.
    std::vector<std::string> filesInFolder() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder()))
            names.push_back(entry.path().filename());
        // Sorted so that comparisons with expected lists do not depend on the order the directory
        // is iterated in.
        std::sort(names.begin(), names.end());
        return names;
    }

    TemporaryFolder temporary;
    std::vector<std::string> warnings;
    Runtime runtime{storesIn(folder())};
    // Empty until reopen. It is kept as a member so the reopened store's runtime outlives the
    // call, and its pointer stays usable to the end of the test.
    std::optional<Runtime> nextRun;
};

TEST_F(SharedObjectTest, AMissingFileIsAnEmptyStoreAndTheFolderIsMadeOnFirstFlush) {
    auto* store = SharedObject::getLocal("quorvane");
    EXPECT_EQ(store->data, json::object());
    EXPECT_EQ(store->file(), folder() / "quorvane.json");
    // Only getting the store must not create the folder; only a flush does.
    EXPECT_FALSE(fs::exists(folder()));

    store->data["highCoin"] = 12;
    EXPECT_TRUE(store->flush());
    EXPECT_EQ(json::parse(readText(folder() / "quorvane.json")), json({{"highCoin", 12}}));
    EXPECT_EQ(filesInFolder(), std::vector<std::string>{"quorvane.json"}); // no temporary file left
    EXPECT_TRUE(warnings.empty());
}

TEST_F(SharedObjectTest, EveryKindOfValueSurvivesAFlushAndAReload) {
    auto* store = SharedObject::getLocal("quorvane");
    store->data = {{"highCoin", 12},
                   {"fraction", 0.1},
                   {"text", "duck \"Quack\" \xC3\xA9"},
                   {"flag", true},
                   {"nothing", nullptr},
                   {"notANumber", notANumber},
                   {"up", infinity},
                   {"down", -infinity},
                   {"list", json::array({1, notANumber, json::array({-infinity})})},
                   {"record", {{"inner", {{"deep", infinity}, {"plain", "x"}}}}}};
    ASSERT_TRUE(store->flush());

    auto* reloaded = reopen("quorvane");
    // A different object shows that the data came from disk and not from the first runtime's
    // store.
    ASSERT_NE(reloaded, store);
    const auto& data = reloaded->data;
    EXPECT_EQ(data["highCoin"], 12);
    EXPECT_EQ(data["fraction"], 0.1);
    EXPECT_EQ(data["text"], "duck \"Quack\" \xC3\xA9");
    EXPECT_EQ(data["flag"], true);
    EXPECT_TRUE(data["nothing"].is_null());
    EXPECT_TRUE(std::isnan(data["notANumber"].get<double>()));
    EXPECT_EQ(data["up"], infinity);
    EXPECT_EQ(data["down"], -infinity);
    EXPECT_EQ(data["list"][0], 1);
    EXPECT_TRUE(std::isnan(data["list"][1].get<double>()));
    EXPECT_EQ(data["list"][2][0], -infinity);
    EXPECT_EQ(data["record"]["inner"]["deep"], infinity);
    EXPECT_EQ(data["record"]["inner"]["plain"], "x");
    // Exactly ten keys, so nothing was added or dropped on the way.
    EXPECT_EQ(data.size(), 10u);
    EXPECT_TRUE(warnings.empty());
}

TEST_F(SharedObjectTest, NonFiniteNumbersAreWrittenAsTaggedObjects) {
    auto* store = SharedObject::getLocal("quorvane");
    store->data = {{"highCoin", notANumber}, {"up", infinity}, {"down", -infinity}};
    ASSERT_TRUE(store->flush());
    // NaN, Infinity and -Infinity are each written as a one-key {"$number": ...} object.
    EXPECT_EQ(json::parse(readText(store->file())), json({{"highCoin", {{"$number", "NaN"}}},
                                                          {"up", {{"$number", "Infinity"}}},
                                                          {"down", {{"$number", "-Infinity"}}}}));

    // Objects that only resemble the tag stay records.
    writeText(store->file(), R"({"a": {"$number": "seven"}, "b": {"$number": "NaN", "more": 1}})");
    // Only an object whose single key is $number, holding one of the three tag texts, becomes a
    // number again. "seven", or an extra key, leaves it a plain record.
    auto* reloaded = reopen("quorvane");
    EXPECT_EQ(reloaded->data["a"], json({{"$number", "seven"}}));
    EXPECT_EQ(reloaded->data["b"], json({{"$number", "NaN"}, {"more", 1}}));
}

TEST_F(SharedObjectTest, WholeNumbersAreWrittenWithoutAFractionAndReadBackAsTheSameNumbers) {
    auto* store = SharedObject::getLocal("quorvane");
    // The game keeps every number as a double; the file should still read {"highCoin": 12}.
    store->data = {{"highCoin", 12.0}, {"half", 0.5}, {"negativeZero", -0.0}, {"huge", 1e300}};
    ASSERT_TRUE(store->flush());
    const std::string text = readText(store->file());
    // 12.0 is written as 12, while 0.5 keeps its fraction; parsing the text tells an integer from
    // a float.
    EXPECT_TRUE(json::parse(text)["highCoin"].is_number_integer()) << text;
    EXPECT_TRUE(json::parse(text)["half"].is_number_float()) << text;

    const auto& data = reopen("quorvane")->data;
    EXPECT_EQ(data["highCoin"].get<double>(), 12);
    EXPECT_TRUE(std::signbit(data["negativeZero"].get<double>())) << "-0 keeps its sign";
    // 1e300 is beyond any integer type, yet it still comes back equal.
    EXPECT_EQ(data["huge"].get<double>(), 1e300);
}

TEST_F(SharedObjectTest, ALaterFlushReplacesTheEarlierRecord) {
    auto* store = SharedObject::getLocal("quorvane");
    store->data = {{"highCoin", 3}, {"old", true}};
    ASSERT_TRUE(store->flush());
    store->data = {{"highCoin", 7}};
    ASSERT_TRUE(store->flush());
    // A flush replaces the whole record, so "old" from the first flush is gone rather than merged
    // in.
    EXPECT_EQ(reopen("quorvane")->data, json({{"highCoin", 7}}));
}

TEST_F(SharedObjectTest, ADamagedFileIsKeptAsBadAndTheStoreStartsEmpty) {
    // Each text either fails to parse or parses to something other than a JSON object; 1e400
    // overflows a double.
    const std::string damagedFiles[] = {
        R"({"highCoin": 1)", // truncated
        "",                  // empty
        "not json",
        "[1, 2]",                 // not a record
        "12",                     // not a record
        "\"text\"",               // not a record
        R"({"highCoin": 1e400})", // a number too large for a double
    };
    for (const auto& damaged : damagedFiles) {
        SCOPED_TRACE("file holding: " + damaged);
        // Each case gets its own folder and Runtime, so no earlier case has already taken the .bad
        // name.
        TemporaryFolder scratch;
        Runtime run(storesIn(scratch.path()));
        // Warnings from earlier cases are cleared, so the count below belongs to this case alone.
        warnings.clear();
        writeText(scratch.path() / "quorvane.json", damaged);

        auto* store = SharedObject::getLocal("quorvane");
        EXPECT_EQ(store->data, json::object());
        ASSERT_EQ(warnings.size(), 1u);
        // The single warning names the place the damaged file now lives.
        EXPECT_NE(warnings[0].find((scratch.path() / "quorvane.json.bad").string()), std::string::npos)
            << warnings[0];
        EXPECT_EQ(readText(scratch.path() / "quorvane.json.bad"), damaged);
        // The damaged file is moved aside, not copied, so the store's own name is free again.
        EXPECT_FALSE(fs::exists(scratch.path() / "quorvane.json"));

        store->data["highCoin"] = 4;
        EXPECT_TRUE(store->flush());
        // The later flush writes a new quorvane.json and leaves the set-aside copy as it was.
        EXPECT_EQ(readText(scratch.path() / "quorvane.json.bad"), damaged);
    }
}

TEST_F(SharedObjectTest, AFileThatCannotBeReadIsSetAsideToo) {
    fs::create_directories(folder() / "quorvane.json"); // reading a folder fails
    auto* store = SharedObject::getLocal("quorvane");
    EXPECT_EQ(store->data, json::object());
    EXPECT_EQ(warnings.size(), 1u);
    // Even a folder sitting in the file's place is renamed to .bad, so the next flush can write
    // the record there.
    EXPECT_TRUE(fs::is_directory(folder() / "quorvane.json.bad"));

    store->data["highCoin"] = 1;
    EXPECT_TRUE(store->flush());
    EXPECT_EQ(reopen("quorvane")->data, json({{"highCoin", 1}}));
}

TEST_F(SharedObjectTest, WhatIsNotASmallRegularFileIsSetAsideAtOnceWithoutBeingRead) {
    // A FIFO would hold start-up up before any window; a record of 500 MB asked for gigabytes.
    for (const auto& [what, make, reason] : oddFiles(500'000'000, SharedObject::maxFileBytes)) {
        SCOPED_TRACE(what);
        TemporaryFolder scratch;
        Runtime run(storesIn(scratch.path()));
        warnings.clear();
        make(scratch.path() / "quorvane.json");

        auto* store = SharedObject::getLocal("quorvane");
        EXPECT_EQ(store->data, json::object());
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_NE(warnings[0].find(std::string("quorvane.json ") + reason + "; kept it as "),
                  std::string::npos)
            << warnings[0];
        // symlink_status looks at the set-aside entry itself, so a link that points nowhere still
        // counts as present.
        EXPECT_TRUE(fs::exists(fs::symlink_status(scratch.path() / "quorvane.json.bad")));

        store->data["highCoin"] = 4;
        EXPECT_TRUE(store->flush());
        // A fresh Runtime in the same folder reads back the new record, which shows the odd file
        // no longer stands in the way.
        Runtime rerun(storesIn(scratch.path()));
        EXPECT_EQ(SharedObject::getLocal("quorvane")->data, json({{"highCoin", 4}}));
    }
}

TEST_F(SharedObjectTest, AnEarlierBadFileIsNeverOverwritten) {
    fs::create_directories(folder());
    writeText(folder() / "quorvane.json.bad", "first damage");
    writeText(folder() / "quorvane.json", "second damage");
    // The existing .bad file is kept, so this set-aside takes .bad.1 and the next one takes
    // .bad.2.
    reopen("quorvane");
    writeText(folder() / "quorvane.json", "third damage");
    reopen("quorvane");

    EXPECT_EQ(readText(folder() / "quorvane.json.bad"), "first damage");
    EXPECT_EQ(readText(folder() / "quorvane.json.bad.1"), "second damage");
    EXPECT_EQ(readText(folder() / "quorvane.json.bad.2"), "third damage");
    // One warning for each set-aside; the hand-written .bad file raised none.
    EXPECT_EQ(warnings.size(), 2u);
}

TEST_F(SharedObjectTest, AFlushIntoAFolderThatCannotBeMadeFailsWithAWarning) {
    fs::create_directories(temporary.path());
    writeText(temporary.path() / "plain-file", "not a folder");
    // The store folder would lie under a regular file, so making it must fail.
    Runtime run(storesIn(temporary.path() / "plain-file" / "saves"));
    auto* store = SharedObject::getLocal("quorvane");
    store->data["highCoin"] = 5;

    // The flush returns false and warns with the folder's path. The data stays in memory and the
    // plain file is left as it was.
    EXPECT_FALSE(store->flush());
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("plain-file/saves"), std::string::npos) << warnings[0];
    EXPECT_EQ(store->data, json({{"highCoin", 5}}));
    EXPECT_EQ(readText(temporary.path() / "plain-file"), "not a folder");
}

// Makes every write past `bytes` fail, as a full disk does, while it lives.
class FileSizeLimit {
  public:
    // Only the soft limit is lowered; the saved pair, including the hard limit, is put back by the
    // destructor.
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &saved_);
        // Past the limit the kernel also sends SIGXFSZ, which would end the test program.
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = saved_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    // Not copyable, so the limit and the handler are restored exactly once.
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;
    // Undoes the constructor in reverse order: the limit first, then the signal handler.
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previousHandler_);
    }

  private:
    rlimit saved_{};
    void (*previousHandler_)(int) = nullptr;
};

TEST_F(SharedObjectTest, AFlushThatCannotBeWrittenKeepsTheOldFileAndTheData) {
    auto* store = SharedObject::getLocal("quorvane");
    store->data = {{"highCoin", 9}};
    ASSERT_TRUE(store->flush());
    const std::string savedText = readText(store->file());

    // 4096 padding bytes go far past the 64-byte limit below, so writing the temporary file fails
    // part way through.
    store->data = {{"highCoin", 10}, {"padding", std::string(4096, 'x')}};
    const json unsaved = store->data;
    {
        // Scoped so that the limit ends before the checks and the later flush.
        FileSizeLimit limit(64);
        EXPECT_FALSE(store->flush());
    }
    EXPECT_EQ(warnings.size(), 1u);
    // The failed flush leaves the earlier file byte for byte.
    EXPECT_EQ(readText(store->file()), savedText);
    EXPECT_EQ(store->data, unsaved);
    EXPECT_EQ(filesInFolder(), std::vector<std::string>{"quorvane.json"}); // the half temporary file is gone

    EXPECT_TRUE(store->flush()); // nothing stays stuck once the disk has room again
    EXPECT_EQ(reopen("quorvane")->data, unsaved);
}

TEST_F(SharedObjectTest, AnUpdateChangesTheRecordAsItStandsOnDiskNow) {
    struct Case {
        const char* what;
        // What lies at the store's path when the update begins; nothing for a null text.
        std::optional<std::string> file;
        // The record the change finds, and the warnings on the way.
        json found;
        std::size_t warnings;
    };
    // What the store holds in memory. It is the record the change sees whenever the disk offers
    // nothing usable.
    const json mine = {{"highCoin", 3}, {"mine", true}};
    const Case cases[] = {
        {"a record saved by another program", R"({"highCoin": 7})", {{"highCoin", 7}}, 0},
        {"no file, as when it was removed", std::nullopt, mine, 0},
        {"a damaged file", R"({"highCoin": 7)", mine, 1},
        {"a file too large", std::string(SharedObject::maxFileBytes + 1, ' '), mine, 1},
    };
    for (const auto& [what, file, found, warningCount] : cases) {
        SCOPED_TRACE(what);
        TemporaryFolder scratch;
        Runtime run(storesIn(scratch.path()));
        warnings.clear();
        auto* store = SharedObject::getLocal("quorvane");
        store->data = mine;
        const fs::path path = scratch.path() / "quorvane.json";
        // In the nullopt case nothing is written, and the scratch folder has no store file.
        if (file) writeText(path, *file);

        json seen;
        // The change is given the disk's record when a good one is there, else the in-memory one.
        // Its result is kept in data and written to the file.
        EXPECT_TRUE(store->update([&](json& data) {
            seen = data;
            data["highCoin"] = data["highCoin"].get<double>() + 1;
        }));
        EXPECT_EQ(seen, found);
        json expected = found;
        // Worked cases: another program's 7 becomes 8; with no usable file, mine's 3 becomes 4.
        expected["highCoin"] = found["highCoin"].get<double>() + 1;
        EXPECT_EQ(store->data, expected);
        EXPECT_EQ(json::parse(readText(path)), expected);
        EXPECT_EQ(warnings.size(), warningCount);
        if (warningCount > 0) {
            // Damaged or oversized text is kept byte for byte under the .bad name.
            EXPECT_EQ(readText(path.string() + ".bad"), *file);
        }
    }
}

TEST_F(SharedObjectTest, AnUpdateThatCannotReachTheDiskStillChangesTheRecord) {
    writeText(temporary.path() / "plain-file", "not a folder");
    Runtime run(storesIn(temporary.path() / "plain-file" / "saves"));
    auto* store = SharedObject::getLocal("quorvane");
    store->data["highCoin"] = 5;

    // update returns false because the folder cannot be made, yet the change is still applied to
    // data.
    EXPECT_FALSE(store->update([](json& data) { data["highCoin"] = 6; }));
    EXPECT_EQ(store->data, json({{"highCoin", 6}}));
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("plain-file/saves"), std::string::npos) << warnings[0];
}

TEST_F(SharedObjectTest, ASaveRemovesWhatKilledSavesOfTheSameStoreLeftBehind) {
    fs::create_directories(folder());
    // Named as a save names its temporary file: the writer's process number, then a count.
    const std::vector<std::string> leftovers = {".quorvane.json.tmp-4242-0", ".quorvane.json.tmp-77-3"};
    // These differ in store name, lack the leading dot, or have no tmp suffix, so the cleanup must
    // leave them alone.
    const std::vector<std::string> others = {".other.json.tmp-4242-0", "quorvane.json.tmp-1-1", "notes"};
    for (const auto& name : leftovers)
        writeText(folder() / name, "{\"highCoin\": 1");
    for (const auto& name : others)
        writeText(folder() / name, "kept");

    auto* store = SharedObject::getLocal("quorvane");
    store->data["highCoin"] = 2;
    // After the flush only the two leftovers of this store are gone; the others and the new file
    // remain.
    ASSERT_TRUE(store->flush());
    std::vector<std::string> expected = others;
    expected.push_back("quorvane.json");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(filesInFolder(), expected);
}

TEST_F(SharedObjectTest, DataThatCannotBeSavedIsRefusedWithoutTouchingTheFile) {
    struct Case {
        const char* what;
        json data;
    };
    // A top-level value that is not an object, or a string with bytes that are not valid UTF-8,
    // cannot be written as a record.
    const Case cases[] = {
        {"not a record", json(5)},
        {"a list", json::array({1, 2})},
        {"text that is not UTF-8", json({{"name", "\xFF\xFE"}})},
    };
    auto* store = SharedObject::getLocal("quorvane");
    store->data = {{"highCoin", 2}};
    ASSERT_TRUE(store->flush());
    const std::string savedText = readText(store->file());

    for (const auto& [what, data] : cases) {
        SCOPED_TRACE(what);
        warnings.clear();
        store->data = data;
        // Each refusal warns once, keeps the refused data in memory and leaves the last good file
        // unchanged.
        EXPECT_FALSE(store->flush());
        EXPECT_EQ(warnings.size(), 1u);
        EXPECT_EQ(store->data, data);
        EXPECT_EQ(readText(store->file()), savedText);
    }
}

TEST_F(SharedObjectTest, NamesThatCouldLeaveTheFolderAreRefused) {
    // Empty and dot-only names, slashes of either kind, an absolute path and an embedded NUL are
    // refused. The NUL needs the explicit length 9 to stay inside the string.
    const std::string refused[] = {
        "", ".", "..", "../quorvane", "saves/quorvane", "/etc/passwd", "a\\b", std::string("quor\0vane", 9)};
    for (const auto& name : refused) {
        EXPECT_THROW(SharedObject::getLocal(name), std::invalid_argument) << name;
    }
    // Dots inside a name or repeated, a leading dot and a space are accepted; each maps to a plain
    // file in the folder.
    const std::string accepted[] = {"quorvane", "...", "a..b", ".hidden", "best score"};
    for (const auto& name : accepted) {
        auto* store = SharedObject::getLocal(name);
        EXPECT_EQ(store->file(), folder() / (name + ".json"));
    }
}

TEST_F(SharedObjectTest, OneObjectPerNameWhileTheRuntimeRuns) {
    auto* first = SharedObject::getLocal("quorvane");
    first->data["highCoin"] = 6; // not flushed: the same object still holds it
    EXPECT_EQ(SharedObject::getLocal("quorvane"), first);
    EXPECT_EQ(SharedObject::getLocal("quorvane")->data["highCoin"], 6);
    // A different name gets a different object.
    EXPECT_NE(SharedObject::getLocal("other"), first);
}

// Sets an environment variable, or unsets it for nullptr, until the end of the scope.
class EnvironmentVariable {
  public:
    EnvironmentVariable(const char* name, const char* value) : name_(name) {
        // The old value is copied into saved_ before set runs, because the pointer getenv returns
        // may not survive setenv.
        if (const char* old = std::getenv(name)) saved_ = old;
        set(value);
    }
    EnvironmentVariable(const EnvironmentVariable&) = delete;
    EnvironmentVariable& operator=(const EnvironmentVariable&) = delete;
    // Puts the old value back, or removes the variable if it had none.
    ~EnvironmentVariable() { set(saved_ ? saved_->c_str() : nullptr); }

  private:
    void set(const char* value) {
        if (value != nullptr) {
            setenv(name_, value, 1);
        } else {
            unsetenv(name_);
        }
    }
    const char* name_;
    std::optional<std::string> saved_;
};

TEST(SharedObjectFolder, FollowsXdgDataHomeElseHome) {
    struct Case {
        const char* dataHome;
        const char* home;
        const char* folder;
    };
    // XDG_DATA_HOME is used only when set to an absolute path; unset, empty or relative falls back
    // to HOME/.local/share. Either way the folder is skimora under it.
    const Case cases[] = {
        {"/data", "/home/ada", "/data/skimora"},
        {nullptr, "/home/ada", "/home/ada/.local/share/skimora"},
        {"", "/home/ada", "/home/ada/.local/share/skimora"},
        {"relative/data", "/home/ada", "/home/ada/.local/share/skimora"},
    };
    for (const auto& [dataHome, home, folder] : cases) {
        // Declared inside the loop, so each case's values are undone before the next case.
        EnvironmentVariable setDataHome("XDG_DATA_HOME", dataHome);
        EnvironmentVariable setHome("HOME", home);
        EXPECT_EQ(SharedObject::defaultFolder(), fs::path(folder)) << (dataHome ? dataHome : "(unset)");
    }
}

TEST(SharedObjectFolder, WithoutAnAbsoluteHomeTheAccountsHomeFolderIsUsedWithoutAWarning) {
    const passwd* account = ::getpwuid(::getuid());
    // Skip when the password database gives no absolute home, since the expected folder is built
    // from it.
    if (account == nullptr || account->pw_dir == nullptr || account->pw_dir[0] != '/')
        GTEST_SKIP() << "this account has no home folder in the password database";
    const fs::path expected = fs::path(account->pw_dir) / ".local/share/skimora";
    WarningRecorder warnings;
    // With XDG_DATA_HOME unset, and HOME unset, empty or relative, the folder must come from the
    // account's entry.
    for (const char* home : {static_cast<const char*>(nullptr), "", "relative/home"}) {
        EnvironmentVariable setDataHome("XDG_DATA_HOME", nullptr);
        EnvironmentVariable setHome("HOME", home);
        // Not ./skimora-data, which would move with the folder the program is started from.
        EXPECT_EQ(SharedObject::defaultFolder(), expected) << (home ? home : "(unset)");
    }
    // Falling back to the account must not raise a warning.
    EXPECT_TRUE(warnings.lines.empty());
}

} // namespace
