#pragma once
// The data directory taken for this run, before anything is read from it or written to it.
#include "platform/DataDirectoryLock.h"

#include <memory>
#include <optional>

namespace App {

// The exit status of a second copy on a directory another running copy holds.
inline constexpr int AlreadyRunningStatus = 3;

// Locks the data directory (a second copy says so and must stop, touching nothing), then
// removes temporary files that writes cut short left behind, and says once when progress
// cannot be saved there, and why. The lock is kept in `lock` for the run. Returns the exit
// status to stop with, or nothing to go on.
std::optional<int> ClaimDataDirectory(std::unique_ptr<Platform::DataDirectoryLock>& lock);

} // namespace App
