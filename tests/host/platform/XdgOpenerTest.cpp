/*
 * Tests XdgOpener, which starts the xdg-open found on PATH with an address as its one argument,
 * and WebShareSheet, which turns a share request into an address for it. A fixture puts a folder
 * of test scripts first on PATH and restores PATH afterwards. The scripts record what they were
 * given into the test's temporary folder. Because open returns without waiting for the child, each
 * test calls waitForChildrenForTests before reading what was recorded. Named FIFOs hold a child
 * back where a test needs it still running.
 */
#include "host/platform/XdgOpener.h"

#include "runtime/share/ShareExtension.h"
#include "runtime/share/WebShareSheet.h"
#include "tests/support/TemporaryFolder.h"
#include "tests/support/WarningRecorder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <fcntl.h>
#include <functional>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Runs each test with a folder of stand-in programs first on PATH.
class XdgOpenerTest : public testing::Test {
  protected:
    void SetUp() override {
        fs::create_directories(bin());
        // An unset PATH is kept as empty, and TearDown then sets PATH to that empty string.
        if (const char* path = std::getenv("PATH")) savedPath = path;
        usePath(bin().string() + ":" + savedPath);
    }
    void TearDown() override { usePath(savedPath); }

    fs::path bin() const { return temporary.path() / "bin"; }
    fs::path recorded(const char* name) const { return temporary.path() / name; }
    void usePath(const std::string& path) { setenv("PATH", path.c_str(), 1); }

    // Puts an xdg-open that runs `body` under `interpreter` into the stand-in folder.
    void installXdgOpen(const std::string& body, fs::perms permissions = fs::perms::owner_all,
                        const std::string& interpreter = "/bin/sh") {
        // The shebang line picks the interpreter, so a missing interpreter makes the program fail
        // to start even though the file is executable.
        writeText(bin() / "xdg-open", "#!" + interpreter + "\n" + body + "\n");
        fs::permissions(bin() / "xdg-open", permissions);
    }
    // An xdg-open that writes how many arguments it got and its first one into the test's folder.
    void installRecordingXdgOpen() {
        // Single quotes keep the output paths literal in the script. "$#" records the argument
        // count, so an address split by a shell would show as more than 1.
        installXdgOpen("printf '%s' \"$#\" > '" + recorded("count").string() + "'\nprintf '%s' \"$1\" > '" +
                       recorded("argument").string() + "'");
    }

    TemporaryFolder temporary;
    std::string savedPath;
    std::vector<std::string> warnings;
    Runtime runtime{RuntimeOptions{.warning = recordInto(warnings)}};
};

TEST_F(XdgOpenerTest, HandsTheAddressOverAsOneIntactArgumentWithoutAShell) {
    installRecordingXdgOpen();
    const auto trap = temporary.path().string();
    // The address holds quotes, a semicolon, $(), backticks, a pipe, an ampersand, a glob and a
    // newline. A shell given this text would run the touch commands and create files in the test's
    // folder.
    const std::string hostile = "https://example.com/?q=it's \"quoted\"; touch " + trap +
                                "/semicolon $(touch " + trap + "/dollar) `touch " + trap +
                                "/backtick` | cat & *\nsecond line \xC3\xA9 \xF0\x9F\xA6\x86";
    XdgOpener opener;
    ASSERT_TRUE(opener.available());
    EXPECT_TRUE(opener.open(hostile));
    opener.waitForChildrenForTests();

    EXPECT_EQ(readText(recorded("count")), "1");
    EXPECT_EQ(readText(recorded("argument")), hostile);
    // None of the touch targets exist, so no shell read the address.
    for (const char* trapFile : {"semicolon", "dollar", "backtick"})
        EXPECT_FALSE(fs::exists(recorded(trapFile)));
    EXPECT_TRUE(warnings.empty());
}

TEST_F(XdgOpenerTest, AHostileShareMessageArrivesEncodedInsideTheSharePage) {
    installRecordingXdgOpen();
    XdgOpener opener;
    WebShareSheet sheet(opener);
    Runtime sharing(RuntimeOptions{.shareSheet = &sheet, .warning = recordInto(warnings)});
    // ShareExtension is reached through a single instance, which create makes before getInstance
    // is used.
    ShareExtension::create();

    ASSERT_TRUE(ShareExtension::getInstance().isSocialServiceAvailable(ShareExtension::TWITTER));
    ShareExtension::getInstance().displaySocialComposerView(
        ShareExtension::TWITTER, "a 'b' \"c\"; $(rm -rf x)\n\xC3\xA9", nullptr, "https://example.com/s?x=1");
    opener.waitForChildrenForTests();

    EXPECT_EQ(readText(recorded("count")), "1");
    // The message and the shared address are both percent-encoded into one intent address, so the
    // shell characters and the newline reach xdg-open only as %XX escapes.
    EXPECT_EQ(
        readText(recorded("argument")),
        "https://twitter.com/intent/tweet?text=a%20%27b%27%20%22c%22%3B%20%24%28rm%20-rf%20x%29%0A%C3%A9"
        "&url=https%3A%2F%2Fexample.com%2Fs%3Fx%3D1");
}

TEST_F(XdgOpenerTest, ReturnsWhileTheBrowserIsStillRunning) {
    const auto gate = recorded("gate");
    ASSERT_EQ(::mkfifo(gate.c_str(), 0600), 0);
    // The stand-in blocks until the test writes to the gate: an opener that waited would never return.
    installXdgOpen("read line < '" + gate.string() + "'\nprintf '%s' \"$1\" > '" +
                   recorded("argument").string() + "'");
    XdgOpener opener;
    ASSERT_TRUE(opener.open("https://example.com/"));

    // Opening a FIFO for writing blocks until a reader opens it. This call therefore returns only
    // once the child reaches its read, which it can do only because open already returned.
    int gateWriter = ::open(gate.c_str(), O_WRONLY);
    ASSERT_GE(gateWriter, 0);
    ASSERT_EQ(::write(gateWriter, "go\n", 3), 3);
    ::close(gateWriter);
    opener.waitForChildrenForTests();
    EXPECT_EQ(readText(recorded("argument")), "https://example.com/");
}

TEST_F(XdgOpenerTest, IsUnavailableWithoutAnExecutableXdgOpenOnPathAndSaysSoOnce) {
    struct Case {
        const char* what;
        std::function<void()> prepare;
    };
    const Case cases[] = {
        {"none at all", [] {}},
        {"not executable",
         [this] { installXdgOpen("exit 0", fs::perms::owner_read | fs::perms::owner_write); }},
        {"a folder", [this] { fs::create_directories(bin() / "xdg-open"); }},
    };
    // Each case starts from an empty bin folder and a PATH holding only it, so no xdg-open of the
    // system is found.
    for (const auto& [what, prepare] : cases) {
        SCOPED_TRACE(what);
        fs::remove_all(bin());
        fs::create_directories(bin());
        prepare();
        usePath(bin().string());
        warnings.clear();

        XdgOpener opener;
        WebShareSheet sheet(opener);
        // Two share presses, each asking whether the service can be used, and an address to open.
        EXPECT_FALSE(sheet.canPost(ShareExtension::TWITTER));
        EXPECT_FALSE(sheet.canPost(ShareExtension::FACEBOOK));
        EXPECT_FALSE(opener.open("https://example.com/"));
        // Three calls that each find no usable xdg-open still give a single warning.
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_NE(warnings[0].find("no xdg-open on PATH"), std::string::npos) << warnings[0];
    }
}

TEST_F(XdgOpenerTest, FinishedOpenersAreReapedWithoutWaitingForThoseStillRunning) {
    const auto gate = recorded("gate");
    ASSERT_EQ(::mkfifo(gate.c_str(), 0600), 0);
    // "slow" waits for the test to open the gate (or a minute, should reaping wait for it, or the test
    // fail before it opens it); others end. Opened for reading and writing, the FIFO does not block its
    // opening.
    installXdgOpen("[ \"$1\" = slow ] || exit 0\nexec 3<>'" + gate.string() + "'\nread -t 60 line <&3",
                   fs::perms::owner_all, "/bin/bash");
    XdgOpener opener;
    ASSERT_TRUE(opener.open("fast"));
    ASSERT_TRUE(opener.open("slow"));

    // Waits for the fast one to end, leaving it to be reaped.
    siginfo_t ended{};
    // WNOWAIT waits for whichever child exits first, which is the fast one since the slow one
    // blocks, but leaves it unreaped for reapFinishedChildren to collect.
    ASSERT_EQ(::waitid(P_ALL, 0, &ended, WEXITED | WNOWAIT), 0);
    opener.reapFinishedChildren();
    siginfo_t again{};
    // Once reaped, the pid is no longer a child in any state, so waitid on it fails with ECHILD.
    EXPECT_EQ(::waitid(P_PID, static_cast<id_t>(ended.si_pid), &again, WEXITED | WNOHANG | WNOWAIT), -1)
        << "the opener that ended is still a zombie";
    EXPECT_EQ(errno, ECHILD);

    // Opening the gate lets the slow child end, so the final wait does not last the full 60-second
    // timeout.
    int gateWriter = ::open(gate.c_str(), O_WRONLY);
    ASSERT_GE(gateWriter, 0);
    ASSERT_EQ(::write(gateWriter, "go\n", 3), 3);
    ::close(gateWriter);
    opener.waitForChildrenForTests();
    EXPECT_TRUE(warnings.empty());
}

TEST_F(XdgOpenerTest, AnXdgOpenThatCannotStartOrFailsIsOneWarning) {
    // The script exists and is executable, so available is true, but it cannot start.
    installXdgOpen("exit 0", fs::perms::owner_all, "/nonexistent/interpreter");
    XdgOpener opener;
    EXPECT_TRUE(opener.available());
    // A failure to start shows at once: open returns false and gives one warning.
    EXPECT_FALSE(opener.open("https://example.com/start"));
    EXPECT_EQ(warnings.size(), 1u);

    installXdgOpen("exit 3");
    warnings.clear();
    // A child that starts and then exits with a failing status still counts as opened. Its status
    // becomes a warning only once the child has been waited for.
    EXPECT_TRUE(opener.open("https://example.com/fail"));
    opener.waitForChildrenForTests();
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("exit status 3"), std::string::npos) << warnings[0];
}

} // namespace
