/*
 * Checks an address, then either calls an installed replacement or spawns xdg-open, and answers
 * both ways through a shared future. A replacement runs inside the call, so its future is already
 * fulfilled on return. The spawned program is waited for on a detached thread, which fulfils the
 * promise later.
 */
#include "platform/UrlOpener.h"

#include "platform/PlatformLog.h"

#include <spawn.h>
#include <sys/wait.h>

#include <memory>
#include <thread>

extern char** environ;

namespace Platform {

namespace {

UrlOpener::Opener& Replacement() {
    static UrlOpener::Opener opener;
    return opener;
}

std::shared_future<bool> Ready(bool value) {
    std::promise<bool> promise;
    promise.set_value(value);
    return promise.get_future().share();
}

// The local strings give argv the writable char pointers posix_spawnp takes; it reports failure as
// a non-zero return value.
std::shared_future<bool> StartXdgOpen(const std::string& url) {
    std::string program = "xdg-open";
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0) {
        LogWarning("could not start xdg-open for a link");
        return Ready(false);
    }
    // Awaited and reaped aside, so neither a slow opener blocks the frame nor a zombie is
    // left; the promise outlives whoever stops asking.
    auto promise = std::make_shared<std::promise<bool>>();
    std::shared_future<bool> result = promise->get_future().share();
    std::thread([pid, promise] {
        int status = 0;
        const bool reaped = waitpid(pid, &status, 0) == pid;
        // A program ended by a signal has no exit status, so it counts as not handled.
        promise->set_value(reaped && WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }).detach();
    return result;
}

} // namespace

bool UrlOpener::IsOpenable(const std::string& url) {
    const bool known = url.rfind("https://", 0) == 0 || url.rfind("market://", 0) == 0;
    if (!known || url.find("://") + 3 == url.size()) return false;
    // Bytes of non-ASCII text are refused whether char is signed (negative, so below the space) or
    // unsigned (0x80 and up).
    for (char c : url)
        if (c <= ' ' || c >= 0x7f) return false;
    return true;
}

std::shared_future<bool> UrlOpener::Open(const std::string& url) {
    if (!IsOpenable(url)) {
        LogWarning("refused to open an address that is not an https or market link");
        return Ready(false);
    }
    return Replacement() ? Ready(Replacement()(url)) : StartXdgOpen(url);
}

void UrlOpener::SetOpener(Opener opener) { Replacement() = std::move(opener); }

} // namespace Platform
