#include "platform/UrlOpener.h"

#include "platform/PlatformLog.h"

#include <spawn.h>
#include <sys/wait.h>

#include <thread>

extern char** environ;

namespace Platform {

namespace {

UrlOpener::Opener& Replacement() {
    static UrlOpener::Opener opener;
    return opener;
}

bool StartXdgOpen(const std::string& url) {
    std::string program = "xdg-open";
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0) return false;
    // Reaped aside, so neither a slow opener blocks the frame nor a zombie is left.
    std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
    return true;
}

} // namespace

bool UrlOpener::IsOpenable(const std::string& url) {
    const bool known = url.rfind("https://", 0) == 0 || url.rfind("market://", 0) == 0;
    if (!known || url.find("://") + 3 == url.size()) return false;
    for (char c : url)
        if (c <= ' ' || c >= 0x7f) return false;
    return true;
}

bool UrlOpener::Open(const std::string& url) {
    if (!IsOpenable(url)) {
        LogWarning("refused to open an address that is not an https or market link");
        return false;
    }
    const bool started = Replacement() ? Replacement()(url) : StartXdgOpen(url);
    if (!started) LogWarning("could not start xdg-open for a link");
    return started;
}

void UrlOpener::SetOpener(Opener opener) { Replacement() = std::move(opener); }

} // namespace Platform
