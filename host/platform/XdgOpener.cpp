#include "host/platform/XdgOpener.h"

#include "runtime/lang/Log.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <spawn.h>
#include <string_view>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

const char* const programName = "xdg-open";

bool isExecutableFile(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

// The folders that posix_spawnp searches: PATH, or the C library's default when PATH is unset.
bool onPath(std::string_view name) {
    const char* path = std::getenv("PATH");
    std::string_view folders = path != nullptr ? path : "/bin:/usr/bin";
    while (true) {
        auto end = folders.find(':');
        auto folder = folders.substr(0, end);
        // An empty entry is the current folder.
        std::string candidate =
            (folder.empty() ? std::string(".") : std::string(folder)) + "/" + std::string(name);
        if (isExecutableFile(candidate)) return true;
        if (end == std::string_view::npos) return false;
        folders.remove_prefix(end + 1);
    }
}

void reportExit(int status, const std::string& url) {
    if (WIFEXITED(status) && WEXITSTATUS(status) != 0) {
        warn("xdg-open could not open " + url + " (exit status " + std::to_string(WEXITSTATUS(status)) + ")");
    } else if (WIFSIGNALED(status)) {
        warn("xdg-open was stopped by signal " + std::to_string(WTERMSIG(status)) + " while opening " + url);
    }
}

// Starts `argv` with the signal state of a fresh program: nothing blocked, every handler at its default.
int spawn(pid_t& pid, char* const argv[]) {
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t signals;
    sigemptyset(&signals);
    posix_spawnattr_setsigmask(&attributes, &signals);
    sigfillset(&signals);
    posix_spawnattr_setsigdefault(&attributes, &signals);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    int error = posix_spawnp(&pid, argv[0], nullptr, &attributes, argv, environ);
    posix_spawnattr_destroy(&attributes);
    return error;
}

} // namespace

// Children still running are left to the system, which reaps them when this program ends.
XdgOpener::~XdgOpener() {
    reapFinishedChildren();
}

bool XdgOpener::available() const {
    if (onPath(programName)) return true;
    if (!saidMissing_) warn("no xdg-open on PATH: sharing cannot open the browser");
    saidMissing_ = true;
    return false;
}

bool XdgOpener::open(const std::string& url) {
    reapFinishedChildren();
    if (!available()) return false;
    // The address is one argument of its own and no shell sees it, so nothing in it is interpreted.
    std::string program = programName;
    std::string argument = url;
    char* const argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    if (int error = spawn(pid, argv); error != 0) {
        warn("cannot start xdg-open for " + url + ": " + std::strerror(error));
        return false;
    }
    children_.push_back({pid, url});
    return true;
}

void XdgOpener::reapFinishedChildren() {
    std::erase_if(children_, [](const Child& child) {
        int status = 0;
        pid_t result = ::waitpid(child.pid, &status, WNOHANG);
        if (result == child.pid) reportExit(status, child.url);
        // ECHILD: reaped already, as when SIGCHLD is ignored.
        return result == child.pid || (result < 0 && errno == ECHILD);
    });
}

void XdgOpener::waitForChildrenForTests() {
    for (const auto& child : children_) {
        int status = 0;
        pid_t result = 0;
        do {
            result = ::waitpid(child.pid, &status, 0);
        } while (result < 0 && errno == EINTR);
        if (result == child.pid) reportExit(status, child.url);
    }
    children_.clear();
}
