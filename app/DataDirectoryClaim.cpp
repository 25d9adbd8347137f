/*
 * Tries the lock on the data directory and acts on the outcome: held elsewhere ends the run with
 * an exit status, held clears leftovers, and unavailable lets the run go on with a warning.
 */
#include "app/DataDirectoryClaim.h"

#include "engine/base/Console.h"
#include "platform/AtomicFile.h"
#include "platform/DataDirectory.h"
#include "platform/WriteFailures.h"

#include <iostream>

namespace App {

std::optional<int> ClaimDataDirectory(std::unique_ptr<Platform::DataDirectoryLock>& lock) {
    const std::filesystem::path& directory = Platform::DataDirectory::Get();
    lock = std::make_unique<Platform::DataDirectoryLock>(directory);
    using Outcome = Platform::DataDirectoryLock::Outcome;
    if (lock->Result() == Outcome::HeldElsewhere) {
        std::cerr << "another Skyrondel is already running with data directory " << directory.string() << "\n";
        return AlreadyRunningStatus;
    }
    // Only the holder of the lock may take what another run's writes left.
    if (lock->Result() == Outcome::Held) Platform::RemoveStaleTemporaryFiles(directory);
    std::string why = Platform::WhyNotWritable(directory);
    // The lock's own reason counts only when the directory itself is writable, so one warning at
    // most is printed, naming the more basic trouble.
    if (why.empty() && lock->Result() == Outcome::Unavailable) why = lock->Reason();
    if (!why.empty())
        Engine::Console::Report(Engine::ConsoleSeverity::Warning, "Progress cannot be saved in this run: " + why);
    return std::nullopt;
}

} // namespace App
