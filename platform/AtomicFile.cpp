#include "platform/AtomicFile.h"

#include "engine/base/Exceptions.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace Platform {

namespace {

[[noreturn]] void ThrowWriteError(const std::filesystem::path& path, const char* step, int error) {
    throw Engine::IOException("cannot write '" + path.string() + "' (" + step + "): " + std::strerror(error));
}

// Makes the rename itself durable; a failure here loses nothing already written.
void SyncDirectory(const std::filesystem::path& directory) {
    int fd = ::open(directory.empty() ? "." : directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

} // namespace

void WriteFileDurably(const std::filesystem::path& path, std::string_view content) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) ThrowWriteError(path, "create", errno);
    std::size_t written = 0;
    while (written < content.size()) {
        ssize_t n = ::write(fd, content.data() + written, content.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            int error = errno;
            ::close(fd);
            ::unlink(path.c_str());
            ThrowWriteError(path, "write", error);
        }
        written += static_cast<std::size_t>(n);
    }
    if (::fsync(fd) != 0) {
        int error = errno;
        ::close(fd);
        ::unlink(path.c_str());
        ThrowWriteError(path, "flush", error);
    }
    ::close(fd);
}

void WriteFileAtomically(const std::filesystem::path& path, std::string_view content) {
    std::filesystem::path temporary = path;
    temporary += ".new";
    WriteFileDurably(temporary, content); // its errors name the file beside the target
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        int error = errno;
        ::unlink(temporary.c_str());
        ThrowWriteError(path, "rename", error);
    }
    SyncDirectory(path.parent_path());
}

} // namespace Platform
