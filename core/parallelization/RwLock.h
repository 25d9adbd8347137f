#pragma once
// A lock made of two independent re-entrant monitors, one for reading and one for writing.
// Holding one never blocks the other, and each admits one thread at a time (readers do not
// share). A read-write request takes the read monitor only.
#include "core/parallelization/Monitor.h"

#include <atomic>

namespace Kestro::Skyrondel::Utility::Parallelization {

class RwLock {
public:
    enum class Lock { Read = 1, Write = 2, ReadWrite = 3 };

    RwLock() = default;
    RwLock(const RwLock&) = delete;
    RwLock& operator=(const RwLock&) = delete;

    // state true enters the chosen monitor (blocking) and then sets its flag; false leaves it
    // and clears the flag. Leaving a monitor the calling thread does not hold throws
    // Engine::SynchronizationLockException and leaves the flag as it was.
    void SetLock(Lock lock, bool state);

    bool HasReadLock() const { return hasReadLock.load(); }
    bool HasWriteLock() const { return hasWriteLock.load(); }

private:
    Monitor readLock;
    std::atomic<bool> hasReadLock{false};
    Monitor writeLock;
    std::atomic<bool> hasWriteLock{false};
};

} // namespace Kestro::Skyrondel::Utility::Parallelization
