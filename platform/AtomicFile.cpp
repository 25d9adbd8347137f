/*
 * Replaces whole files through a flushed temporary file and a rename, and recognises and clears
 * the temporary files that interrupted writes leave. The order is what protects the content:
 * write, fsync, close, rename, then sync of the directory. Failures before or at the rename remove
 * the temporary file and throw.
 */
#include "platform/AtomicFile.h"

#include "engine/base/Exceptions.h"
#include "engine/base/WholeFile.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace Platform {

namespace {

constexpr std::string_view TemporaryMark = ".new";
constexpr std::size_t UniquePartLength = 6; // the XXXXXX of mkstemp

// Takes the error number as an argument because the clean-up calls made before it may change
// errno.
[[noreturn]] void ThrowWriteError(const std::filesystem::path& path, const char* step, int error) {
    throw Engine::IOException("cannot write '" + path.string() + "' (" + step + "): " + std::strerror(error));
}

// Makes the rename itself durable; a failure here loses nothing already written.
void SyncDirectory(const std::filesystem::path& directory) {
    // A bare file name such as "a.txt" has an empty parent path, which stands for the current
    // directory.
    int fd = ::open(directory.empty() ? "." : directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

} // namespace

std::filesystem::path WriteTemporaryFile(const std::filesystem::path& beside, std::string_view content) {
    std::string name = beside.string() + std::string(TemporaryMark) + "." + std::string(UniquePartLength, 'X');
    // Fills in the X's within name itself, so the path is taken from name only afterwards. The
    // rename carries the 0600 mode over to the target.
    int fd = ::mkostemp(name.data(), O_CLOEXEC); // mode 0600
    if (fd < 0) ThrowWriteError(beside, "create", errno);
    const std::filesystem::path path = name;
    const auto fail = [&](const char* step) {
        int error = errno;
        ::close(fd);
        ::unlink(path.c_str());
        ThrowWriteError(path, step, error);
    };
    std::size_t written = 0;
    while (written < content.size()) {
        // A write may take fewer bytes than asked, so the loop goes on from the count reached.
        // Empty content skips the loop and gives an empty file.
        ssize_t n = ::write(fd, content.data() + written, content.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) fail("write");
        written += static_cast<std::size_t>(n);
    }
    if (::fsync(fd) != 0) fail("flush");
    // Doesn't go through fail, which would close the descriptor a second time.
    if (::close(fd) != 0) {
        int error = errno;
        ::unlink(path.c_str());
        ThrowWriteError(path, "close", error);
    }
    return path;
}

void WriteFileAtomically(const std::filesystem::path& path, std::string_view content) {
    const std::filesystem::path temporary = WriteTemporaryFile(path, content); // its errors name the file
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        int error = errno;
        ::unlink(temporary.c_str());
        ThrowWriteError(path, "rename", error);
    }
    SyncDirectory(path.parent_path());
}

bool WriteFileAtomicallyIfChanged(const std::filesystem::path& path, std::string_view content) {
    struct stat now{};
    // Comparing sizes first spares reading a file that can't be equal.
    if (::stat(path.c_str(), &now) == 0 && S_ISREG(now.st_mode) && static_cast<std::size_t>(now.st_size) == content.size())
        if (const std::optional<std::string> held = Engine::ReadWholeFile(path); held && *held == content) return false;
    WriteFileAtomically(path, content);
    return true;
}

bool IsTemporaryFileName(std::string_view name) {
    if (name.ends_with(TemporaryMark)) return true;
    if (name.size() < TemporaryMark.size() + 1 + UniquePartLength) return false;
    // For "a.txt.new.Ab12Cd", 16 characters long, the tail starts at 16 - 6 - 1 - 4 = 5 and reads
    // ".new.Ab12Cd". The six last characters aren't checked.
    const std::string_view marked = name.substr(name.size() - UniquePartLength - 1 - TemporaryMark.size());
    return marked.starts_with(TemporaryMark) && marked[TemporaryMark.size()] == '.';
}

void RemoveStaleTemporaryFiles(const std::filesystem::path& directory) {
    std::error_code error;
    // An error of the walk itself ends it quietly, while a file that can't be examined or removed
    // is passed over.
    for (std::filesystem::recursive_directory_iterator entry(directory, error), end; !error && entry != end;
         entry.increment(error)) {
        std::error_code ignored;
        if (entry->is_regular_file(ignored) && IsTemporaryFileName(entry->path().filename().string()))
            std::filesystem::remove(entry->path(), ignored);
    }
}

} // namespace Platform
