#include "platform/DataDirectoryLock.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace Platform {

DataDirectoryLock::DataDirectoryLock(const std::filesystem::path& directory) {
    const std::filesystem::path file = directory / FileName;
    fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    // A read-only directory may still hold the file from an earlier run: a read-only
    // descriptor locks as well.
    if (fd < 0) fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        reason = "cannot create '" + file.string() + "': " + std::strerror(errno);
        return;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
        outcome = Outcome::Held;
        return;
    }
    const int error = errno;
    ::close(fd);
    fd = -1;
    if (error == EWOULDBLOCK) {
        outcome = Outcome::HeldElsewhere;
        return;
    }
    reason = "cannot lock '" + file.string() + "': " + std::strerror(error);
}

DataDirectoryLock::~DataDirectoryLock() {
    if (fd >= 0) ::close(fd);
}

} // namespace Platform
