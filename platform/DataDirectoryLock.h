#pragma once
// One game per data directory: an exclusive lock on a file in it, held for the whole run.
// Two copies writing one directory would overwrite each other's files.
#include <filesystem>
#include <string>

namespace Platform {

class DataDirectoryLock {
public:
    enum class Outcome {
        Held,           // this run has the directory to itself
        HeldElsewhere,  // another running copy has it
        Unavailable,    // no lock file can be made or opened there (nothing can be written)
    };

    static constexpr const char* FileName = "skyrondel.lock";

    // Tries to take the lock on the directory's lock file without waiting.
    explicit DataDirectoryLock(const std::filesystem::path& directory);
    ~DataDirectoryLock();
    DataDirectoryLock(const DataDirectoryLock&) = delete;
    DataDirectoryLock& operator=(const DataDirectoryLock&) = delete;

    Outcome Result() const { return outcome; }
    // Why the lock is Unavailable; empty otherwise.
    const std::string& Reason() const { return reason; }

private:
    int fd = -1;
    Outcome outcome = Outcome::Unavailable;
    std::string reason;
};

} // namespace Platform
